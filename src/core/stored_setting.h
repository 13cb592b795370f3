// How the settings store takes one stored value into its entry. Pure, so
// that the DLL's store and a reader of exported settings agree byte for byte.
#pragma once
#include <cstddef>
#include <cstdint>

#include "bounded_string.h"
#include "settings_table.h"

// What the registry gave for one value, read as the store reads it: an ANSI
// read into the entry's capacity, whatever the value's type.
enum class StoredValue {
    kAbsent,   // no key, no such value, or the read failed otherwise
    kTooLong,  // the data does not fit the entry's capacity
    kRead,     // size bytes of data are in the entry
};

// kAbsent and kTooLong give the entry its default. kRead keeps the size bytes
// already in entry (they need not end in a zero: binary data, a string stored
// without one) and terminates them, cut to capacity - 1. An empty stored
// value stays empty: it switches the default off.
BoundedResult SettleEntry(char* entry, std::uint32_t capacity, const char* defaultText, StoredValue value,
                          std::uint32_t size);

// The same for row `row` of the settings table, into its entry of block.
BoundedResult SettleSetting(SearchSettingsBlock& block, std::size_t row, StoredValue value, std::uint32_t size);

// Every entry its default, as a key without values gives them.
void SetDefaultSettings(SearchSettingsBlock& block);

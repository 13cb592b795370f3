// The search settings read out of an open registry key, each value as the
// store takes it. Shared by the plug-in's store and by kardo-check.exe,
// which opens the user's key read-only.
#pragma once
#include <windows.h>

#include <cstdint>

#include "core/bounded_string.h"
#include "core/settings_table.h"

// Closes the key it holds when it goes out of scope.
class ScopedRegistryKey {
public:
    explicit ScopedRegistryKey(HKEY key) : key_(key) {}
    ~ScopedRegistryKey() {
        if (key_) RegCloseKey(key_);
    }
    ScopedRegistryKey(const ScopedRegistryKey&) = delete;
    ScopedRegistryKey& operator=(const ScopedRegistryKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_;
};

// The stored value, or the default when there is no key, no such value or
// the value does not fit. Always leaves a terminated entry.
BoundedResult ReadSetting(HKEY key, const char* valueName, char* buffer, std::uint32_t capacity,
                          const char* defaultText);
// Every entry of block through ReadSetting; key may be nullptr (all defaults).
void ReadSearchSettings(HKEY key, SearchSettingsBlock& block);

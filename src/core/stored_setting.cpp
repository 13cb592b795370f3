/*
 * Settles a setting's buffer after a read: the whole-table reset goes through the per-row
 * function, which takes buffer, capacity and default from the table for SettleEntry.
 */
#include "stored_setting.h"

BoundedResult SettleEntry(char* entry, std::uint32_t capacity, const char* defaultText, StoredValue value,
                          std::uint32_t size) {
    if (value != StoredValue::kRead) return CopyBounded(entry, capacity, defaultText);
    // With capacity 0, capacity - 1 below would wrap to a huge index.
    if (capacity == 0 || capacity > kMaxBoundedCapacity) return kBoundedInvalidArgument;
    // With capacity 6, size 3 puts the zero at index 3; size 6 overwrites the last byte, index 5.
    entry[size < capacity ? size : capacity - 1] = '\0';
    return kBoundedOk;
}

BoundedResult SettleSetting(SearchSettingsBlock& block, std::size_t row, StoredValue value, std::uint32_t size) {
    const SettingRow& setting = kSettingRows[row];
    return SettleEntry(SettingEntry(block, row), setting.capacity, setting.defaultText, value, size);
}

void SetDefaultSettings(SearchSettingsBlock& block) {
    for (std::size_t row = 0; row < kSettingCount; ++row) SettleSetting(block, row, StoredValue::kAbsent, 0);
}

/*
 * Reads registry values straight into the entries of a settings block, then has SettleEntry settle
 * each one.
 */
#include "settings_read.h"

#include "core/stored_setting.h"

BoundedResult ReadSetting(HKEY key, const char* valueName, char* buffer, std::uint32_t capacity,
                          const char* defaultText) {
    // Stays kAbsent for a null key and for errors other than ERROR_MORE_DATA.
    StoredValue value = StoredValue::kAbsent;
    // Goes in as the buffer's room and comes back as the value's size in bytes.
    DWORD size = capacity;
    if (key) {
        switch (RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size)) {
            case ERROR_SUCCESS: value = StoredValue::kRead; break;
            case ERROR_MORE_DATA: value = StoredValue::kTooLong; break;
            default: break;
        }
    }
    return SettleEntry(buffer, capacity, defaultText, value, size);
}

void ReadSearchSettings(HKEY key, SearchSettingsBlock& block) {
    for (std::size_t row = 0; row < kSettingCount; ++row) {
        const SettingRow& setting = kSettingRows[row];
        ReadSetting(key, setting.valueName, SettingEntry(block, row), setting.capacity, setting.defaultText);
    }
}

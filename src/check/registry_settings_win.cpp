/*
 * Fills the settings block from the user's registry key, row by row: each value is read straight
 * into its entry, then SettleEntry receives the outcome together with the row's default text.
 */
#include <windows.h>

#include "check/check_settings.h"
#include "check/registry_settings.h"
#include "core/stored_setting.h"

namespace kardo_check {

void LoadRegistrySettings(SearchSettingsBlock& block) {
    // KEY_QUERY_VALUE and RegOpenKeyEx, not the store's RegCreateKeyEx: a
    // check never changes the user's registry.
    HKEY key = nullptr;
    // Without the key, each row still reaches SettleEntry, as kAbsent.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) key = nullptr;
    for (std::size_t row = 0; row < kSettingCount; ++row) {
        const SettingRow& setting = kSettingRows[row];
        char* entry = SettingEntry(block, row);
        StoredValue value = StoredValue::kAbsent;
        // Set anew for each row, since the query overwrites the capacity with the value's size.
        DWORD size = setting.capacity;
        if (key) {
            switch (RegQueryValueExA(key, setting.valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(entry), &size)) {
                case ERROR_SUCCESS: value = StoredValue::kRead; break;
                case ERROR_MORE_DATA: value = StoredValue::kTooLong; break;
                default: break;
            }
        }
        SettleEntry(entry, setting.capacity, setting.defaultText, value, size);
    }
    if (key) RegCloseKey(key);
}

}  // namespace kardo_check

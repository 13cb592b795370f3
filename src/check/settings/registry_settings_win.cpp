#include <windows.h>

#include "check/settings/check_settings.h"
#include "check/settings/registry_settings.h"
#include "settings/settings_read.h"

namespace kardo_check {

void LoadRegistrySettings(SearchSettingsBlock& block) {
    // KEY_QUERY_VALUE and RegOpenKeyEx, not the store's RegCreateKeyEx: a
    // check never changes the user's registry.
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SettingsKeyPath().c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
        SetDefaultSettings(block);
        return;
    }
    const ScopedRegistryKey key(opened);
    ReadSearchSettings(key.get(), block);
}

}  // namespace kardo_check

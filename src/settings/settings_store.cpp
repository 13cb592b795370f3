/*
 * Finds the registry key that belongs to the running module and moves the search settings between
 * it and memory. The key's path is built anew for each open or delete from the module's base name,
 * so a module under another base name has settings of its own. A load goes through the same open
 * as a write, so it creates a missing key.
 */
#include "settings_store.h"

#include <cstring>

#include "core/ansi_text.h"
#include "core/settings_key.h"
#include "core/settings_table.h"
#include "win32/ansi_lead_byte.h"
#include "win32/module_instance.h"

namespace {

constexpr REGSAM kSettingsKeyAccess = KEY_READ | KEY_WRITE;

}  // namespace

bool GetPlugInBaseName(char* baseName) {
    char moduleName[kPathCapacity];
    // A name that fills the buffer has been cut, and may lack its terminator.
    const DWORD nameLength = GetModuleFileNameA(GetInstanceHandle(), moduleName, kPathCapacity);
    if (nameLength == 0 || nameLength >= kPathCapacity) return false;
    char fullPath[kPathCapacity];
    char* filePart = nullptr;
    const DWORD length = GetFullPathNameA(moduleName, kPathCapacity, fullPath, &filePart);
    // A length of kPathCapacity or more is the size the path would need, not a copied path;
    // filePart stays null when the path ends in a folder.
    if (length == 0 || length >= kPathCapacity || filePart == nullptr) return false;
    // By characters, so that a trail byte equal to '.' is not taken for one.
    if (const char* dot = FindCharacter(filePart, '.', IsAnsiLeadByte)) {
        // dot is a const pointer, so its offset is used to reach the writable byte: "A.B.DLL" has
        // offset 1 and leaves "A".
        filePart[dot - filePart] = '\0';
    }
    lstrcpynA(baseName, filePart, kPathCapacity);
    return true;
}

bool BuildSettingsKeyPath(char* keyPath) {
    char baseName[kPathCapacity];
    if (!GetPlugInBaseName(baseName)) return false;
    CopyBounded(keyPath, kPathCapacity, kSettingsKeyPrefix);
    AppendBounded(keyPath, kPathCapacity, baseName);
    return true;
}

bool DeleteSettingsKey() {
    char keyPath[kPathCapacity];
    if (!BuildSettingsKeyPath(keyPath)) return false;
    return RegDeleteKeyA(HKEY_CURRENT_USER, keyPath) == ERROR_SUCCESS;
}

HKEY OpenSettingsKey() {
    char keyPath[kPathCapacity];
    if (!BuildSettingsKeyPath(keyPath)) return nullptr;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        kSettingsKeyAccess, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return nullptr;
    }
    return key;
}

void WriteSetting(HKEY key, const char* valueName, const char* text) {
    if (!key) return;
    // The size includes the terminator, as REG_SZ asks: "ABC" is written as 4 bytes.
    RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>(std::strlen(text) + 1));
}

bool LoadSearchSettings() {
    ScopedRegistryKey key(OpenSettingsKey());
    if (!key.get()) return false;
    ReadSearchSettings(key.get(), SearchSettings);
    return true;
}

/*
 * Readies the plug-in's registry key under HKEY_CURRENT_USER before a run and prints its values
 * afterwards. PrepareSettings deletes first and writes second, so a reset given together with new
 * settings leaves just the new ones. The first registry failure ends it with a sentence in *error,
 * and steps already done are not undone. PrintStoredSettings only reads, and takes its value names
 * from kSettingRows.
 */
#include "kardo-host/stored_settings.h"

#include <windows.h>

#include "core/settings_table.h"
#include "stand_in/code_page.h"
#include "stand_in/registry_key.h"
#include "stand_in/system_message.h"

namespace {

// The registry's failures, worded as the document reader words its own.
std::wstring RegistryProblem(const char* action, const std::string& name, LONG result) {
    return standin::FromCodePage932(std::string(action) + " " + name + ": ") +
           standin::SystemMessage(static_cast<DWORD>(result));
}

}  // namespace

bool PrepareSettings(const HostOptions& options, const std::string& keyPath, std::wstring* error) {
    if (options.resetSettings) {
        // A key that does not exist already counts as reset. RegDeleteKeyA refuses a key that has
        // subkeys, and that is reported as a failure.
        const LONG result = RegDeleteKeyA(HKEY_CURRENT_USER, keyPath.c_str());
        if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) {
            *error = RegistryProblem("Cannot delete", "HKCU\\" + keyPath, result);
            return false;
        }
    }
    // With nothing to write the key is not created, so a reset alone leaves no key behind.
    if (options.settings.empty()) return true;
    HKEY key = nullptr;
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_WRITE, nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS) {
        *error = RegistryProblem("Cannot open", "HKCU\\" + keyPath, result);
        return false;
    }
    standin::ScopedKey guard(key);
    for (const auto& setting : options.settings) {
        const std::string& value = setting.second;
        // REG_SZ data includes its terminating null, hence size() + 1: the value "abc" is written
        // as 4 bytes.
        result = RegSetValueExA(key, setting.first.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>(value.size() + 1));
        if (result != ERROR_SUCCESS) {
            *error = RegistryProblem("Cannot write", "HKCU\\" + keyPath + "\\" + setting.first, result);
            return false;
        }
    }
    return true;
}

void PrintStoredSettings(const std::string& keyPath, const HostPrinter& print) {
    standin::ScopedKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, key.out()) != ERROR_SUCCESS) {
        print("settings: no key HKCU\\" + keyPath);
        return;
    }
    int stored = 0;
    for (const SettingRow& row : kSettingRows) {
        char data[kLongDirectoryCapacity * 4] = {};
        // The query overwrites size with the length it found, so it is set anew for each row. The
        // byte held back stays zero and ends the text even when the stored data has no terminator.
        DWORD size = sizeof data - 1;
        if (RegQueryValueExA(key.get(), row.valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) ==
            ERROR_SUCCESS) {
            print(std::string(row.valueName) + "=" + data);
            ++stored;
        }
    }
    if (stored == 0) print("settings: none stored, the defaults apply");
}

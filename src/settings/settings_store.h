// The search settings in the registry, per Windows user.
#pragma once
#include <windows.h>

#include <cstdint>

#include "core/bounded_string.h"

constexpr std::uint32_t kPathCapacity = MAX_PATH;  // 260: module names and the key path
constexpr char kSettingsKeyPrefix[] = "Software\\EmSoft\\EmEditorPlugIns\\";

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

// The module's file name without folder and without everything from its
// first dot on, into a kPathCapacity buffer.
bool GetPlugInBaseName(char* baseName);
// The settings key's path under HKEY_CURRENT_USER, into a kPathCapacity buffer.
bool BuildSettingsKeyPath(char* keyPath);
// Deletes the settings key with its values; false when there was none or it
// could not be deleted.
bool DeleteSettingsKey();
// The settings key with read and write access, created when missing; nullptr
// when it cannot be had. The caller closes it.
HKEY OpenSettingsKey();
// The stored value, or the default when there is no key, no such value or
// the value does not fit. Always leaves a terminated entry.
BoundedResult ReadSetting(HKEY key, const char* valueName, char* buffer, std::uint32_t capacity,
                          const char* defaultText);
void WriteSetting(HKEY key, const char* valueName, const char* text);
// Replaces every entry of SearchSettings with its stored value or default;
// false, with nothing changed, when the key cannot be opened.
bool LoadSearchSettings();

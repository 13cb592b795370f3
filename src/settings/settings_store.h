// The search settings in the registry, per Windows user.
#pragma once
#include <windows.h>

#include <cstdint>

#include "core/bounded_string.h"
#include "settings_read.h"

constexpr std::uint32_t kPathCapacity = MAX_PATH;  // 260: module names and the key path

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
void WriteSetting(HKEY key, const char* valueName, const char* text);
// Replaces every entry of SearchSettings with its stored value or default;
// false, with nothing changed, when the key cannot be opened.
bool LoadSearchSettings();

// The search settings: twenty directories and five extensions in fixed
// buffers, and the one table that every load and save walks. Pure.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kDirectoryCount = 20;
constexpr int kShortDirectoryCount = 9;  // directories 1 to 9
constexpr int kLongDirectoryCount = kDirectoryCount - kShortDirectoryCount;
constexpr int kExtensionCount = 5;
constexpr std::size_t kSettingCount = kDirectoryCount + kExtensionCount;

constexpr std::uint32_t kShortDirectoryCapacity = 64;
constexpr std::uint32_t kLongDirectoryCapacity = 128;
constexpr std::uint32_t kExtensionCapacity = 6;

// Empty (first byte zero) means "not set". Zeroed at load.
struct SearchSettingsBlock {
    char shortDirectories[kShortDirectoryCount][kShortDirectoryCapacity];
    char longDirectories[kLongDirectoryCount][kLongDirectoryCapacity];
    char extensions[kExtensionCount][kExtensionCapacity];

    // k from 1 to 20, j from 1 to 5.
    char* Directory(int k);
    const char* Directory(int k) const;
    char* Extension(int j);
    const char* Extension(int j) const;
};

std::uint32_t DirectoryCapacity(int k);

// The process-wide block shared by every frame.
extern SearchSettingsBlock SearchSettings;

// One row of the settings table: directories 1 to 20, then extensions 1 to 5.
struct SettingRow {
    const char* valueName;  // registry value, "Pass1" .. "Ftype5"
    std::uint32_t capacity;
    const char* defaultText;
};

extern const SettingRow kSettingRows[kSettingCount];

// The entry of the block that row i (0-based) describes.
char* SettingEntry(SearchSettingsBlock& block, std::size_t row);

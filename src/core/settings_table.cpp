/*
 * Maps the 1-based directory and extension numbers onto the block's zero-based arrays, and pairs
 * each table row with its entry. No range is checked here, so callers must keep to the stated
 * numbers.
 */
#include "settings_table.h"

SearchSettingsBlock SearchSettings;

char* SearchSettingsBlock::Directory(int k) {
    // Directory 9 is shortDirectories[8]; directory 10 is longDirectories[0], since 10 - 1 - 9 is
    // 0.
    return k <= kShortDirectoryCount ? shortDirectories[k - 1]
                                     : longDirectories[k - 1 - kShortDirectoryCount];
}

const char* SearchSettingsBlock::Directory(int k) const {
    // The cast lets both overloads share one mapping; the other one only computes an address, so a
    // const block is not written.
    return const_cast<SearchSettingsBlock*>(this)->Directory(k);
}

char* SearchSettingsBlock::Extension(int j) { return extensions[j - 1]; }

const char* SearchSettingsBlock::Extension(int j) const { return extensions[j - 1]; }

std::uint32_t DirectoryCapacity(int k) {
    // Splits at the same number as Directory, so the capacity fits the buffer returned there.
    return k <= kShortDirectoryCount ? kShortDirectoryCapacity : kLongDirectoryCapacity;
}

// SettingEntry relies on this order: a moved row would pair its name and capacity with another
// entry's buffer.
const SettingRow kSettingRows[kSettingCount] = {
    {"Pass1", kShortDirectoryCapacity, ".\\"},
    {"Pass2", kShortDirectoryCapacity, "..\\"},
    {"Pass3", kShortDirectoryCapacity, ".\\COPY"},
    {"Pass4", kShortDirectoryCapacity, "..\\COPY"},
    {"Pass5", kShortDirectoryCapacity, "..\\..\\COPY"},
    {"Pass6", kShortDirectoryCapacity, ""},
    {"Pass7", kShortDirectoryCapacity, ""},
    {"Pass8", kShortDirectoryCapacity, ""},
    {"Pass9", kShortDirectoryCapacity, ""},
    {"Pass10", kLongDirectoryCapacity, ""},
    {"Pass11", kLongDirectoryCapacity, ""},
    {"Pass12", kLongDirectoryCapacity, ""},
    {"Pass13", kLongDirectoryCapacity, ""},
    {"Pass14", kLongDirectoryCapacity, ""},
    {"Pass15", kLongDirectoryCapacity, ""},
    {"Pass16", kLongDirectoryCapacity, ""},
    {"Pass17", kLongDirectoryCapacity, ""},
    {"Pass18", kLongDirectoryCapacity, ""},
    {"Pass19", kLongDirectoryCapacity, ""},
    {"Pass20", kLongDirectoryCapacity, ""},
    {"Ftype1", kExtensionCapacity, ".CBL"},
    {"Ftype2", kExtensionCapacity, ".COB"},
    {"Ftype3", kExtensionCapacity, ""},
    {"Ftype4", kExtensionCapacity, ""},
    {"Ftype5", kExtensionCapacity, ""},
};

char* SettingEntry(SearchSettingsBlock& block, std::size_t row) {
    const int index = static_cast<int>(row);
    // Row 19 gives directory 20; row 20 gives extension 20 - 20 + 1 = 1, the Ftype1 row.
    return index < kDirectoryCount ? block.Directory(index + 1)
                                   : block.Extension(index - kDirectoryCount + 1);
}

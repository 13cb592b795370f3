// The settings a run uses: the command's 25 entries, from the defaults, a
// registry export file or (Windows) the user's registry, each value taken as
// the plug-in's store takes it from the registry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/settings/reg_file.h"
#include "core/settings_table.h"
#include "core/stored_setting.h"

namespace kardo_check {

// The store names its key after its module, which here is not the DLL: the
// DLL's base name in the package.
constexpr char kPackagedPlugInName[] = "KARDO";

// The plug-in's key under HKEY_CURRENT_USER, and as a .reg file names it
// (u"HKEY_CURRENT_USER\\Software\\...\\KARDO").
std::string SettingsKeyPath();
std::u16string RegFileSettingsKey();

// --setting Name=Value, checked: the row of the settings table and the value
// in code page 932, as it will stand in the entry.
struct SettingOverride {
    std::size_t row = 0;
    std::string valueCp932;
};

// A .reg file's bytes as text, by their mark: FF FE UTF-16 LE, EF BB BF
// UTF-8, else ANSI (code page 932), as a person writes one by hand; and by
// the same mark how its hex string data are to be read.
struct RegFileText {
    std::u16string text;
    RegStringBytes stringBytes = RegStringBytes::kAnsi;
};
RegFileText DecodeRegFileBytes(std::string_view bytes);

// What RegQueryValueExA gives for the value: a string type converted to code
// page 932 (its terminator included, when stored), any other type its bytes.
std::string AnsiReadOfValue(const RegValue& value);

// Every entry as the store settles it after the file was imported into an
// empty key: a missing value or one longer than its entry gives the default,
// the latter with a note naming the value and its entry's capacity.
void SettingsFromKey(const RegKeyValues& key, SearchSettingsBlock& block, std::vector<std::string>& notes);

// The file's settings; false with a one-line reason naming the file (and the
// line, for a parse error or a deletion of the key that nothing undoes).
// notes: one line for each value that the store would not take, naming the
// file, for standard error; the run goes on with the default.
bool LoadSettingsFile(const std::string& path, SearchSettingsBlock& block, std::string& error,
                      std::vector<std::string>& notes);

// Name=Value: the name of a row in any case, the value UTF-8. A value longer
// than its entry is refused rather than replaced by the default as the store
// would: on a command line that is a typing error to show, not data to mirror.
bool ParseSettingOverride(std::string_view argument, SettingOverride& out, std::string& error);
void ApplySettingOverride(const SettingOverride& setting, SearchSettingsBlock& block);

// "Pass1=.\" .. "Ftype5=", the value as the output shows names.
std::vector<std::string> SettingsLines(const SearchSettingsBlock& block);

}  // namespace kardo_check

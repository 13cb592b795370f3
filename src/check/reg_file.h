// Registry export files (.reg), as reg export and regedit write them and as
// a person writes one by hand: the final state of one key after the whole
// file. Pure: the caller has decoded the file's bytes by their mark.
//
// Both headers ("Windows Registry Editor Version 5.00" and "REGEDIT4"), [KEY]
// and [-KEY], "Name"="text" with \\ and \" escapes, @ for the default
// value, "Name"=-, dword:, hex: and hex(N): continued over lines ending in
// '\', ';' comments and blank lines. Key paths and value names compare as
// the registry compares them, ignoring case; a later line overrides an
// earlier one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kardo_check {

struct RegValue {
    std::u16string name;  // as written (case kept); empty for @
    // REG_SZ=1, REG_EXPAND_SZ=2, REG_BINARY=3, REG_DWORD=4, REG_MULTI_SZ=7,
    // REG_QWORD=11; hex(N) gives N.
    std::uint32_t type = 0;
    std::u16string text;               // the "..." form: the text, without terminator
    std::vector<unsigned char> bytes;  // dword: and hex forms: the data as the registry stores it
    bool isText = false;               // the "..." form
};

// The final state of one key after the whole file.
struct RegKeyValues {
    bool keyFound = false;  // the file has a [KEY] section for it, not deleted later
    std::vector<RegValue> values;
};

struct RegParseError {
    std::size_t line = 0;  // 1-based
    std::string message;
};

// keyPath as the file names it, e.g.
// u"HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO". Every line
// of the file is checked, also those of other keys; false at the first
// error, with its line.
bool ReadRegKey(std::u16string_view fileText, std::u16string_view keyPath, RegKeyValues& out, RegParseError& error);

}  // namespace kardo_check

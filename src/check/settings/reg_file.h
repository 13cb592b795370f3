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

// The value types a .reg file names (hex(N) gives N).
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;
constexpr std::uint32_t kRegMultiSz = 7;

// The types whose data the registry keeps as UTF-16 text.
constexpr bool IsRegStringType(std::uint32_t type) {
    return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
}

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
    // The line of the last [-KEY] (of it or of a key above it) after which
    // no [KEY] section came; 0 for none.
    std::size_t deletedOnLine = 0;
    std::vector<RegValue> values;
};

struct RegParseError {
    std::size_t line = 0;  // 1-based
    std::string message;
};

// How the file holds the data of hex(1), hex(2) and hex(7): UTF-16 LE in a
// file that starts with the UTF-16 mark, ANSI (code page 932) bytes in any
// other, which the registry stores as UTF-16. reg import goes by the mark,
// not by the header line.
enum class RegStringBytes { kUtf16Le, kAnsi };

// keyPath as the file names it, e.g.
// u"HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO". Every line
// of the file is checked, also those of other keys; false at the first
// error, with its line.
bool ReadRegKey(std::u16string_view fileText, std::u16string_view keyPath, RegStringBytes stringBytes, RegKeyValues& out,
                RegParseError& error);

}  // namespace kardo_check

// The settings of a .reg file as the plug-in's store would take them from
// the registry after the file was imported.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <ostream>
#include <string>

#include "check/settings/check_settings.h"

using namespace kardo_check;

namespace {

constexpr char kHeader[] =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO]\r\n";

// The plug-in's defaults, Pass1 to Pass20 and Ftype1 to Ftype5.
constexpr const char* kDefaults[] = {
    ".\\", "..\\", ".\\COPY", "..\\COPY", "..\\..\\COPY", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    ".CBL", ".COB", "", "", "",
};

struct EntryCase {
    const char* name;
    const char* valueLines;  // after the key's header line, ASCII
    std::size_t row;
    std::string entry;       // the entry's bytes as the store leaves them
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class StoreReading : public testing::TestWithParam<EntryCase> {};

TEST_P(StoreReading, EntryAsTheStoreSettlesIt) {
    const std::string file = std::string(kHeader) + GetParam().valueLines;
    RegKeyValues key;
    RegParseError error;
    const RegFileText text = DecodeRegFileBytes(file);
    ASSERT_TRUE(ReadRegKey(text.text, kRegFileSettingsKey, text.stringBytes, key, error)) << error.message;
    SearchSettingsBlock block;
    std::memset(&block, 0xBD, sizeof block);
    SettingsFromKey(key, block);
    EXPECT_EQ(std::string(SettingEntry(block, GetParam().row)), GetParam().entry);
    // Every other row keeps its default.
    ASSERT_EQ(kSettingCount, std::size(kDefaults));
    for (std::size_t row = 0; row < kSettingCount; ++row) {
        if (row == GetParam().row) continue;
        EXPECT_STREQ(SettingEntry(block, row), kDefaults[row]) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CheckSettings, StoreReading,
    testing::Values(
        EntryCase{"Text", "\"Pass6\"=\"C:\\\\LIB\"\r\n", 5, "C:\\LIB"},
        EntryCase{"NameInAnyCase", "\"pASS6\"=\"X\"\r\n", 5, "X"},
        EntryCase{"EmptySwitchesTheDefaultOff", "\"Pass1\"=\"\"\r\n", 0, ""},
        // 63 characters and the terminator fill the 64-byte entry; one more
        // does not fit, and the store gives the default.
        EntryCase{"FillsTheEntry", "\"Pass1\"=\"123456789012345678901234567890123456789012345678901234567890123\"\r\n",
                  0, "123456789012345678901234567890123456789012345678901234567890123"},
        EntryCase{"OneTooLongGivesTheDefault",
                  "\"Pass1\"=\"1234567890123456789012345678901234567890123456789012345678901234\"\r\n", 0, ".\\"},
        EntryCase{"ExtensionTooLong", "\"Ftype1\"=\".COBOL\"\r\n", 20, ".CBL"},
        // A dword's four bytes, little-endian: 'A' 'B' then zeros.
        EntryCase{"DwordByteForByte", "\"Ftype3\"=dword:00004241\r\n", 22, "AB"},
        EntryCase{"BinaryWithoutTerminator", "\"Ftype3\"=hex:2e,43,50,59\r\n", 22, ".CPY"},
        EntryCase{"BinaryCutAtCapacity", "\"Ftype3\"=hex:2e,43,50,59,58,59\r\n", 22, ".CPYX"},
        EntryCase{"BinaryTooLong", "\"Ftype3\"=hex:2e,43,50,59,58,59,5a\r\n", 22, ""},
        // An expandable string in a file without the UTF-16 mark: ANSI bytes,
        // kept as UTF-16 in the registry and back to code page 932 through
        // the ANSI read: ソ (83 5C) and a backslash as they were.
        EntryCase{"ExpandStringConverted", "\"Pass6\"=hex(2):83,5c,5c,00\r\n", 5, "\x83\x5C\\"},
        EntryCase{"DeletedValueGivesTheDefault", "\"Pass3\"=\"X\"\r\n\"pass3\"=-\r\n", 2, ".\\COPY"}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST(CheckSettings, RegFileDecodedByItsMark) {
    // ソ in each encoding; the header line never decides.
    EXPECT_EQ(DecodeRegFileBytes(std::string("\xFF\xFE\xBD\x30", 4)).text, u"\u30BD");
    EXPECT_EQ(DecodeRegFileBytes("\xEF\xBB\xBF\xE3\x82\xBD").text, u"\u30BD");
    EXPECT_EQ(DecodeRegFileBytes("\x83\x5C").text, u"\u30BD");
}

}  // namespace

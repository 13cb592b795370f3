// The settings of a .reg file as the plug-in's store would take them from
// the registry after the file was imported, and how the checker shows code
// page 932 bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "check/settings/check_settings.h"
#include "check/text/display_text.h"

using namespace kardo_check;

namespace {

constexpr char kHeader[] =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO]\r\n";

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
    for (std::size_t row = 0; row < kSettingCount; ++row) {
        if (row == GetParam().row) continue;
        EXPECT_STREQ(SettingEntry(block, row), kSettingRows[row].defaultText) << kSettingRows[row].valueName;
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

struct DisplayCase {
    const char* name;
    std::string bytes;
    const char* shown;
};
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class Display : public testing::TestWithParam<DisplayCase> {};

TEST_P(Display, Cp932AsUtf8) { EXPECT_EQ(DisplayCp932(GetParam().bytes), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    CheckSettings, Display,
    testing::Values(DisplayCase{"Ascii", "..\\COPY\\X.CBL", "..\\COPY\\X.CBL"},
                    DisplayCase{"TrailByte5C", "\x83\x5C\x81\x5B\x83\x58", "\xE3\x82\xBD\xE3\x83\xBC\xE3\x82\xB9"},  // ソース
                    DisplayCase{"HalfWidthKatakana", "\xC3\xB7", "\xEF\xBE\x83\xEF\xBD\xB7"},  // ﾃｷ
                    DisplayCase{"MiddleDotItself", "\x81\x45", "\xE3\x83\xBB"},                  // ・
                    DisplayCase{"Controls", std::string("A\tB\x7F", 4), "A\\x09B\\x7F"},
                    DisplayCase{"LoneLeadAtEnd", "X\x83", "X\\x83"},
                    DisplayCase{"LeadBeforeAControl", "\x83\x09", "\\x83\\x09"},
                    // Windows' table has no row for lead byte 85: it stands alone.
                    DisplayCase{"LeadWithoutARow", "\x85\x40", "\\x85@"},
                    DisplayCase{"UnassignedSingleBytes", "\x80\xA0\xFD", "\\x80\\xA0\\xFD"}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

TEST(CheckSettings, JsonStringEscapes) {
    EXPECT_EQ(JsonString("a\"b\\c\x01"), "\"a\\\"b\\\\c\\u0001\"");
    EXPECT_EQ(DisplayUtf8("ok\xE3\x82\xBD\xFF\t"), "ok\xE3\x82\xBD\\xFF\\x09");
}

}  // namespace

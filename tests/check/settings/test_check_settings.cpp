// The settings of a .reg file as the plug-in's store would take them from
// the registry after the file was imported.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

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
    const char* note = "";   // what the one note says, for a value the store would not take
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class StoreReading : public testing::TestWithParam<EntryCase> {};

TEST_P(StoreReading, EntryAsTheStoreSettlesIt) {
    const std::string file = std::string(kHeader) + GetParam().valueLines;
    RegKeyValues key;
    RegParseError error;
    const RegFileText text = DecodeRegFileBytes(file);
    ASSERT_TRUE(ReadRegKey(text.text, RegFileSettingsKey(), text.stringBytes, key, error)) << error.message;
    SearchSettingsBlock block;
    std::memset(&block, 0xBD, sizeof block);
    std::vector<std::string> notes;
    SettingsFromKey(key, block, notes);
    EXPECT_EQ(std::string(SettingEntry(block, GetParam().row)), GetParam().entry);
    if (GetParam().note[0] == '\0') {
        EXPECT_TRUE(notes.empty()) << notes[0];
    } else {
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0], GetParam().note);
    }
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
                  "\"Pass1\"=\"1234567890123456789012345678901234567890123456789012345678901234\"\r\n", 0, ".\\",
                  "Pass1 is 65 bytes as the plug-in reads it, more than the 64 its entry holds: the plug-in takes "
                  "its default instead (Pass1=.\\)"},
        EntryCase{"ExtensionTooLong", "\"Ftype1\"=\".COBOL\"\r\n", 20, ".CBL",
                  "Ftype1 is 7 bytes as the plug-in reads it, more than the 6 its entry holds: the plug-in takes its "
                  "default instead (Ftype1=.CBL)"},
        // A dword's four bytes, little-endian: 'A' 'B' then zeros.
        EntryCase{"DwordByteForByte", "\"Ftype3\"=dword:00004241\r\n", 22, "AB"},
        EntryCase{"BinaryWithoutTerminator", "\"Ftype3\"=hex:2e,43,50,59\r\n", 22, ".CPY"},
        EntryCase{"BinaryCutAtCapacity", "\"Ftype3\"=hex:2e,43,50,59,58,59\r\n", 22, ".CPYX"},
        EntryCase{"BinaryTooLong", "\"Ftype3\"=hex:2e,43,50,59,58,59,5a\r\n", 22, "",
                  "Ftype3 is 7 bytes as the plug-in reads it, more than the 6 its entry holds: the plug-in takes its "
                  "default instead (Ftype3=)"},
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

// A whole file through LoadSettingsFile: what it refuses, and the notes it
// gives for a file it takes.
struct FileCase {
    const char* name;
    std::string text;   // ASCII, the whole file
    bool loads;
    std::string said;   // the error, or the one note; "FILE" stands for the path
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

constexpr char kFileName[] = "test_check_settings_load.reg";
constexpr char kKeyLine[] = "[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO]\r\n";

class LoadFile : public testing::TestWithParam<FileCase> {
protected:
    void TearDown() override { std::remove(kFileName); }
};

TEST_P(LoadFile, RefusesOrNotes) {
    const FileCase& c = GetParam();
    {
        std::ofstream file(kFileName, std::ios::binary);
        file << c.text;
    }
    SearchSettingsBlock block{};
    std::string error;
    std::vector<std::string> notes;
    const bool loaded = LoadSettingsFile(kFileName, block, error, notes);
    std::string said = c.said;
    for (std::size_t at; (at = said.find("FILE")) != std::string::npos;) said.replace(at, 4, kFileName);
    EXPECT_EQ(loaded, c.loads) << error;
    if (c.loads) {
        EXPECT_EQ(notes.size(), said.empty() ? 0u : 1u);
        if (!said.empty() && !notes.empty()) {
            EXPECT_EQ(notes[0], said);
        }
    } else {
        EXPECT_EQ(error, said);
        EXPECT_TRUE(notes.empty());
    }
}

const std::string kFileHeader = "Windows Registry Editor Version 5.00\r\n\r\n";
const std::string kKeyDeleted =
    "the file deletes [HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO] and does not set it "
    "again: imported, it leaves the plug-in its defaults (for those, use --defaults)";

INSTANTIATE_TEST_SUITE_P(
    CheckSettings, LoadFile,
    testing::Values(
        FileCase{"Settings", kFileHeader + kKeyLine + "\"Pass6\"=\"X\"\r\n", true, ""},
        FileCase{"KeyDeletedAfterIt",
                 kFileHeader + kKeyLine + "\"Pass6\"=\"X\"\r\n\r\n[-HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO]\r\n",
                 false, "FILE(6): " + kKeyDeleted},
        FileCase{"KeyAboveItDeleted", kFileHeader + kKeyLine + "[-HKEY_CURRENT_USER\\Software\\EmSoft]\r\n", false,
                 "FILE(4): " + kKeyDeleted},
        FileCase{"DeletedThenSetAgain",
                 kFileHeader + "[-HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO]\r\n" + kKeyLine +
                     "\"Pass6\"=\"X\"\r\n",
                 true, ""},
        FileCase{"AnotherKeyOnly", kFileHeader + "[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO2]\r\n",
                 false,
                 "FILE: no [HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO] in it: not a settings file of "
                 "the plug-in"},
        FileCase{"ValueTooLongNoted", kFileHeader + kKeyLine + "\"Ftype2\"=\".COBOL\"\r\n", true,
                 "FILE: Ftype2 is 7 bytes as the plug-in reads it, more than the 6 its entry holds: the plug-in takes "
                 "its default instead (Ftype2=.COB)"}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

}  // namespace

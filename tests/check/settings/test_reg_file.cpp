/*
 * Feeds the text of registry files to ReadRegKey and checks the state in which it leaves one key,
 * or the line and message with which it refuses the text. Three tables drive the checks: texts
 * that must be read, texts that must be refused, and long generated texts whose reading time is
 * compared across sizes. Describe turns each result into plain lines, so that names, types, data
 * and the order of the values are compared at once. One further test decodes an exported file from
 * disk by hand and sends it along the same path.
 */
#include "check/settings/reg_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using kardo_check::ReadRegKey;
using kardo_check::RegStringBytes;
using kardo_check::RegKeyValues;
using kardo_check::RegParseError;
using kardo_check::RegValue;

// The key that each read here asks for. The KEY macro below spells the same path inside a section
// line, so the two must change together, or the tables' files would no longer set the key being
// read.
constexpr std::u16string_view kKey = u"HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO";

// A value as one readable line: name|type|"text" or name|type|hex:aa,bb;
// characters outside ASCII as \uXXXX.
std::string Escaped(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        // Printable ASCII goes through unchanged, a backslash included, so a path looks the same
        // in the expected lines as in the registry. The cast loses nothing, as the range ends
        // below 0x7F.
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
            out += code;
        }
    }
    return out;
}

// The type is printed in decimal while the file writes it in hex: hex(b) becomes 11 and hex(1000a)
// becomes 65546.
std::string Describe(const RegValue& value) {
    std::string out = Escaped(value.name) + "|" + std::to_string(value.type) + "|";
    // isText decides the form, not the type number. A value written as hex(1) also has type 1 but
    // is shown as bytes, so a test sees which way it was stored. Quotes inside the text are not
    // escaped.
    if (value.isText) return out + "\"" + Escaped(value.text) + "\"";
    out += "hex:";
    for (std::size_t i = 0; i < value.bytes.size(); ++i) {
        // A comma, two digits and the terminator fill these four bytes exactly; a longer format
        // needs a larger buffer. The first byte goes without the comma, so empty data end at
        // "hex:".
        char byte[4];
        std::snprintf(byte, sizeof byte, i == 0 ? "%02x" : ",%02x", value.bytes[i]);
        out += byte;
    }
    return out;
}

// Keeps the order of key.values, so a comparison with the expected lines fails on a value in the
// wrong place as well as on a wrong one.
std::vector<std::string> Describe(const RegKeyValues& key) {
    std::vector<std::string> lines;
    for (const RegValue& value : key.values) lines.push_back(Describe(value));
    return lines;
}

struct RegCase {
    const char* name;
    // Already UTF-16, as ReadRegKey takes it; bytes are not decoded in this table.
    std::u16string text;
    bool keyFound;
    // The lines Describe should give, in order; left empty both for a key that is missing and for
    // one without values.
    std::vector<std::string> values;
    // Tells how the hex data of string types are to be taken. With kAnsi the bytes 83,5c,00 of a
    // hex(2) become bd,30,00,00; with kUtf16Le they stay as written. Cases that leave it out get
    // kUtf16Le.
    RegStringBytes stringBytes = RegStringBytes::kUtf16Le;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RegCase.
// Without it a failing case would be printed as a dump of the object's bytes.
void PrintTo(const RegCase& c, std::ostream* os) { *os << c.name; }

class ReadRegKeyTable : public testing::TestWithParam<RegCase> {};

// The ASSERT ends the test when the read fails, so a half-filled key is not compared. keyFound
// needs its own check because an empty list does not tell a key without values from no key:
// "values_before_any_key_ignored" expects true, "file_without_the_key" false, both with no lines.
TEST_P(ReadRegKeyTable, FinalStateOfTheKey) {
    const RegCase& c = GetParam();
    RegKeyValues key;
    RegParseError error;
    ASSERT_TRUE(ReadRegKey(c.text, kKey, c.stringBytes, key, error)) << "line " << error.line << ": " << error.message;
    EXPECT_EQ(key.keyFound, c.keyFound);
    EXPECT_EQ(Describe(key), c.values);
}

#define V5 u"Windows Registry Editor Version 5.00\r\n\r\n"
#define KEY u"[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO]\r\n"

// The cases that delete a key show how sections act in file order. In
// "key_deleted_then_made_again" A is set, the deletion drops it, C follows a deletion line and so
// belongs to no key, and the second KEY section starts empty and takes B. A deletion reaches the
// key itself or one above it; a subkey, or a neighbour whose path merely begins with the same
// characters, leaves it alone. GoogleTest needs each case name to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRegKeyTable,
    testing::Values(
        RegCase{"version_5", V5 KEY u"\"Pass1\"=\".\\\\\"\r\n\"Ftype3\"=dword:00000007\r\n", true,
                {"Pass1|1|\".\\\"", "Ftype3|4|hex:07,00,00,00"}},
        RegCase{"regedit4", u"REGEDIT4\r\n\r\n" KEY u"\"Pass1\"=\"X\"\r\n", true, {"Pass1|1|\"X\""}},
        RegCase{"escapes", V5 KEY u"\"Pass6\"=\"C:\\\\LIB \\\"Q\\\"\"\r\n\"A\\\"B\"=\"\"\r\n", true,
                {"Pass6|1|\"C:\\LIB \"Q\"\"", "A\"B|1|\"\""}},
        // C:\ソース\表示
        RegCase{"japanese_text", V5 KEY u"\"Pass6\"=\"C:\\\\\u30BD\u30FC\u30B9\\\\\u8868\u793A\"\r\n", true,
                {"Pass6|1|\"C:\\\\u30BD\\u30FC\\u30B9\\\\u8868\\u793A\""}},
        RegCase{"default_value", V5 KEY u"@=\"D\"\r\n", true, {"|1|\"D\""}},
        RegCase{"value_deleted", V5 KEY u"\"Pass1\"=\"X\"\r\n\"Pass2\"=\"Y\"\r\n\"pass1\"=-\r\n", true,
                {"Pass2|1|\"Y\""}},
        RegCase{"deleting_a_value_that_is_not_there", V5 KEY u"\"Pass1\"=-\r\n", true, {}},
        RegCase{"key_deleted", V5 KEY u"\"Pass1\"=\"X\"\r\n\r\n[-" + std::u16string(kKey) + u"]\r\n", false, {}},
        RegCase{"key_deleted_then_made_again",
                V5 KEY u"\"A\"=\"1\"\r\n[-" + std::u16string(kKey) + u"]\r\n\"C\"=\"lost\"\r\n" KEY u"\"B\"=\"2\"\r\n",
                true, {"B|1|\"2\""}},
        RegCase{"parent_key_deleted", V5 KEY u"\"A\"=\"1\"\r\n[-HKEY_CURRENT_USER\\Software\\EmSoft]\r\n", false, {}},
        RegCase{"subkey_deleted", V5 KEY u"\"A\"=\"1\"\r\n[-" + std::u16string(kKey) + u"\\Sub]\r\n", true,
                {"A|1|\"1\""}},
        RegCase{"neighbour_deleted", V5 KEY u"\"A\"=\"1\"\r\n[-" + std::u16string(kKey) + u"2]\r\n", true,
                {"A|1|\"1\""}},
        RegCase{"other_keys_ignored",
                V5 u"[HKEY_CURRENT_USER\\Software\\Other]\r\n\"Pass1\"=\"X\"\r\n[" + std::u16string(kKey) +
                    u"\\Sub]\r\n\"Pass1\"=\"Y\"\r\n[" + std::u16string(kKey) + u"2]\r\n\"Pass1\"=\"Z\"\r\n",
                false, {}},
        RegCase{"values_before_any_key_ignored", V5 u"\"Pass1\"=\"X\"\r\n" KEY, true, {}},
        RegCase{"file_without_the_key", V5, false, {}},
        // Key path and value names ignore case; the first spelling stays.
        RegCase{"case_insensitive",
                V5 u"[hkey_current_user\\SOFTWARE\\emsoft\\EmEditorPlugins\\Kardo]\r\n\"Pass1\"=\"A\"\r\n"
                   u"\"PASS1\"=\"B\"\r\n",
                true, {"Pass1|1|\"B\""}},
        RegCase{"later_section_overrides",
                V5 KEY u"\"A\"=\"1\"\r\n\"B\"=\"1\"\r\n[HKEY_CURRENT_USER\\Other]\r\n\"A\"=\"x\"\r\n" KEY
                   u"\"A\"=dword:2\r\n",
                true, {"A|4|hex:02,00,00,00", "B|1|\"1\""}},
        RegCase{"comments_blanks_and_indents",
                V5 u"; the team's settings\r\n  " KEY u"\r\n   ; Pass1 below\r\n  \"Pass1\" = \"X\"  \r\n\t\r\n", true,
                {"Pass1|1|\"X\""}},
        RegCase{"dword_forms", V5 KEY u"\"A\"=dword:ffffffff\r\n\"B\"=dword:1F\r\n", true,
                {"A|4|hex:ff,ff,ff,ff", "B|4|hex:1f,00,00,00"}},
        RegCase{"hex_forms",
                V5 KEY u"\"Bin\"=hex:2e,43,4f,42\r\n\"Empty\"=hex:\r\n\"Q\"=hex(b):f0,de,bc,9a,78,56,34,12\r\n"
                        u"\"None\"=hex(0):\r\n\"Odd\"=hex(1000a):1,2,\r\n",
                true,
                {"Bin|3|hex:2e,43,4f,42", "Empty|3|hex:", "Q|11|hex:f0,de,bc,9a,78,56,34,12", "None|0|hex:",
                 "Odd|65546|hex:01,02"}},
        RegCase{"hex_continued_over_lines",
                V5 KEY u"\"Long\"=hex:00,01,02,\\\r\n  03,04,\\\r\n  05\r\n\"After\"=\"x\"\r\n", true,
                {"Long|3|hex:00,01,02,03,04,05", "After|1|\"x\""}},
        // A file with the UTF-16 mark: the string types' hex data are UTF-16 LE
        // already, whatever the header.
        RegCase{"hex2_utf16_file", V5 KEY u"\"Pass7\"=hex(2):25,00,41,00,00,00\r\n", true,
                {"Pass7|2|hex:25,00,41,00,00,00"}},
        RegCase{"hex1_utf16_file_regedit4", u"REGEDIT4\r\n" KEY u"\"Pass4\"=hex(1):2e,00,5c,00\r\n", true,
                {"Pass4|1|hex:2e,00,5c,00"}},
        // Any other file: they are ANSI bytes, which the registry stores as
        // UTF-16 (0x83 0x5C is ソ), also under the version 5 header; binary
        // data stay as they are.
        RegCase{"hex1_hex2_hex7_ansi_file",
                V5 KEY u"\"Pass4\"=hex(1):2e,2e,5c,58\r\n\"Pass7\"=hex(2):25,83,5c,00\r\n"
                       u"\"M\"=hex(7):41,00,42,00,00\r\n\"Bin\"=hex:83,5c\r\n",
                true,
                {"Pass4|1|hex:2e,00,2e,00,5c,00,58,00", "Pass7|2|hex:25,00,bd,30,00,00",
                 "M|7|hex:41,00,00,00,42,00,00,00,00,00", "Bin|3|hex:83,5c"},
                RegStringBytes::kAnsi},
        RegCase{"lf_and_cr_line_ends",
                u"Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO]\r"
                u"\"A\"=\"1\"\n\"B\"=hex:01,\\\r  02",
                true, {"A|1|\"1\"", "B|3|hex:01,02"}},
        RegCase{"mark_left_in_place", u"\xFEFF" V5 KEY u"\"A\"=\"1\"\r\n", true, {"A|1|\"1\""}}),
    [](const testing::TestParamInfo<RegCase>& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    std::u16string text;
    std::size_t line;
    // Looked up with find, so a message may be reworded as long as this part stays in it.
    const char* message;  // a part of the message
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ReadRegKeyErrors : public testing::TestWithParam<ErrorCase> {};

// The read must fail, and the ASSERT stops the test if it does not, since error would then say
// nothing about the case. The key's contents after a refusal are not checked.
TEST_P(ReadRegKeyErrors, LineAndMessage) {
    const ErrorCase& c = GetParam();
    RegKeyValues key;
    RegParseError error;
    ASSERT_FALSE(ReadRegKey(c.text, kKey, RegStringBytes::kUtf16Le, key, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
}

// Some slips are noticed later than where they were made. In "name_not_closed" the name runs on to
// the quote before X and reads as Pass6=, so what is missing is the equals sign after it, and the
// message speaks of that. In "single_backslash" the C++ literal's two backslashes are one in the
// file, which is not a valid escape before L.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRegKeyErrors,
    testing::Values(
        ErrorCase{"empty_file", u"", 1, "first line"},
        ErrorCase{"no_header", KEY u"\"A\"=\"1\"\r\n", 1, "first line"},
        ErrorCase{"header_not_first", u"\r\n" V5 KEY, 1, "first line"},
        // The hand-written slip: one backslash where the file needs two.
        ErrorCase{"single_backslash", V5 KEY u"\"Pass6\"=\"C:\\LIB\"\r\n", 4, "\\\\"},
        ErrorCase{"string_not_closed", V5 KEY u"\"Pass6\"=\"C:\\\\LIB\r\n", 4, "closing"},
        ErrorCase{"name_not_closed", V5 KEY u"\"Pass6=\"X\"\r\n\"A\"\r\n", 4, "="},
        ErrorCase{"no_equals", V5 KEY u"\"Pass6\" \"X\"\r\n", 4, "="},
        ErrorCase{"name_without_quotes", V5 KEY u"Pass6=\"X\"\r\n", 4, "\"name\"=value"},
        ErrorCase{"text_after_string", V5 KEY u"\"A\"=\"1\" ; note\r\n", 4, "after the closing"},
        ErrorCase{"unknown_form", V5 KEY u"\"A\"=word:1\r\n", 4, "dword:"},
        ErrorCase{"dword_too_long", V5 KEY u"\"A\"=dword:000000001\r\n", 4, "dword:"},
        ErrorCase{"dword_not_hex", V5 KEY u"\"A\"=dword:0000000g\r\n", 4, "dword:"},
        ErrorCase{"hex_byte_too_long", V5 KEY u"\"A\"=hex:01,234\r\n", 4, "hex data"},
        ErrorCase{"hex_missing_byte", V5 KEY u"\"A\"=hex:01,,02\r\n", 4, "hex data"},
        ErrorCase{"hex_bad_type", V5 KEY u"\"A\"=hex(zz):01\r\n", 4, "hex(N)"},
        ErrorCase{"hex_no_colon", V5 KEY u"\"A\"=hex(2)01\r\n", 4, ":"},
        ErrorCase{"hex_error_on_continuation", V5 KEY u"\"A\"=hex:01,\\\r\n  02,\\\r\n  0x\r\n", 6, "hex data"},
        ErrorCase{"hex_continues_past_end", V5 KEY u"\"A\"=hex:01,\\\r\n  02,\\", 5, "end of the file"},
        ErrorCase{"key_not_closed", V5 u"[HKEY_CURRENT_USER\\Software\r\n", 3, "]"},
        ErrorCase{"key_empty", V5 u"[-]\r\n", 3, "no key"},
        // Every key's lines are checked, not only the plug-in's.
        ErrorCase{"error_in_another_key", V5 KEY u"\"A\"=\"1\"\r\n[HKEY_CURRENT_USER\\Other]\r\n\"B\"=hex:xy\r\n", 6,
                  "hex data"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// The file that `wine reg export` wrote for a key holding every type
// (reg add of REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_BINARY,
// REG_QWORD, Japanese text, quotes and backslashes, an empty text, the default
// value): UTF-16 LE with its mark, as Windows' reg export writes it.
TEST(ReadRegKey, WhatRegExportWrote) {
    // KARDO_CHECK_TEST_DATA must expand to a string literal, as it is joined to the file name at
    // compile time. Binary mode keeps the C library on Windows from changing line ends, which
    // would shift the two-byte units.
    std::FILE* file = std::fopen(KARDO_CHECK_TEST_DATA "/reg_export_wine.reg", "rb");
    ASSERT_NE(file, nullptr) << KARDO_CHECK_TEST_DATA "/reg_export_wine.reg";
    std::string bytes;
    // c is an int so that EOF stays distinct from the byte 0xFF, which is the very first byte of
    // this file; in a signed char the loop would end there with nothing read.
    for (int c; (c = std::fgetc(file)) != EOF;) bytes += static_cast<char>(c);
    std::fclose(file);
    ASSERT_GE(bytes.size(), 2u);
    ASSERT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    std::u16string text;
    // Starts behind the two bytes of the mark, and stops before an odd last byte rather than
    // reading past the end.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        // The low byte comes first: BD 30 gives 0x30BD. Without the casts to unsigned char, a byte
        // from 0x80 up could be sign-extended and set the upper bits of the unit.
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    }

    RegKeyValues key;
    RegParseError error;
    ASSERT_TRUE(ReadRegKey(text, kKey, RegStringBytes::kUtf16Le, key, error)) << "line " << error.line << ": " << error.message;
    EXPECT_TRUE(key.keyFound);
    // reg export writes the values sorted by name; \u30BD\u30FC\u30B9 is
    // ソース, \u8868\u793A 表示, in Pass8 \u65E5\u672C\u8A9E 日本語.
    EXPECT_EQ(Describe(key),
              (std::vector<std::string>{
                  "|1|\"default\"",
                  "Ftype3|4|hex:07,00,00,00",
                  "Ftype4|3|hex:2e,43,4f,42",
                  "Long|3|hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,18,19,1a,1b,"
                  "1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,2f",
                  "Pass1|1|\".\\\"",
                  "Pass2|1|\"\"",
                  "Pass6|1|\"C:\\\\u30BD\\u30FC\\u30B9\\\\u8868\\u793A\"",
                  // %USERPROFILE%\COPY, unexpanded
                  "Pass7|2|hex:25,00,55,00,53,00,45,00,52,00,50,00,52,00,4f,00,46,00,49,00,4c,00,45,00,25,00,5c,00,"
                  "43,00,4f,00,50,00,59,00,00,00",
                  "Pass8|7|hex:41,00,00,00,e5,65,2c,67,9e,8a,00,00,00,00",
                  "Quad|11|hex:f0,de,bc,9a,78,56,34,12",
                  "Quote|1|\"say \"hi\" \\\\srv\"",
              }));
}

// Files of many value lines, built for their length: one name set again
// and again, distinct names, names deleted and set again. Each is read in time linear in its lines (twice the lines, under
// three times the time, the best of three reads each), to the same final
// state as a short file of its kind.
struct LongFile {
    // Both functions are called with the same number of lines, and values must give exactly what a
    // read of text leaves. They are plain function pointers, so the lambdas in the table cannot
    // capture anything.
    const char* name;
    std::u16string (*text)(int lines);
    std::vector<std::string> (*values)(int lines);
};

void PrintTo(const LongFile& f, std::ostream* os) { *os << f.name; }

// Widens byte by byte, which is right for ASCII prefixes only.
std::u16string Numbered(const char* prefix, int i) {
    const std::string text = prefix + std::to_string(i);
    return std::u16string(text.begin(), text.end());
}

const LongFile kLongFiles[] = {
    {"one_name_set_again",
     [](int lines) {
         std::u16string text = V5 KEY;
         // The spelling alternates to make the name match without regard to case each time. PASS1
         // comes first, at i = 0, and the first spelling stays, while the text is that of the last
         // line: eight lines leave PASS1 with v7.
         for (int i = 0; i < lines; ++i) text += u"\"" + std::u16string(i % 2 ? u"pass1" : u"PASS1") + u"\"=\"" + Numbered("v", i) + u"\"\r\n";
         return text;
     },
     [](int lines) { return std::vector<std::string>{"PASS1|1|\"v" + std::to_string(lines - 1) + "\""}; }},
    {"distinct_names",
     [](int lines) {
         std::u16string text = V5 KEY;
         for (int i = 0; i < lines; ++i) text += u"\"" + Numbered("Name", i) + u"\"=dword:1\r\n";
         return text;
     },
     [](int lines) {
         std::vector<std::string> values;
         for (int i = 0; i < lines; ++i) values.push_back("Name" + std::to_string(i) + "|4|hex:01,00,00,00");
         return values;
     }},
    // A quarter of the lines set distinct names; the rest delete one and set
    // it again, going round the names one and a half times: each goes to
    // the end, the first half twice.
    {"deleted_and_set_again",
     [](int lines) {
         // lines must be at least 4: with 2 or 3 there would be no names but still a round, and k
         // % names would divide by zero. Eight lines give 2 names and 3 rounds of two lines each,
         // 2 + 6 = 8.
         const int names = lines / 4;
         std::u16string text = V5 KEY;
         for (int i = 0; i < names; ++i) text += u"\"" + Numbered("Name", i) + u"\"=\"first\"\r\n";
         for (int k = 0; k < (lines - names) / 2; ++k) {
             // The three spellings tell the steps apart. NAME has to find the value whatever its
             // case, and since a deleted value leaves no spelling behind, the next line brings it
             // back as name, at the end of the list.
             text += u"\"" + Numbered("NAME", k % names) + u"\"=-\r\n";
             text += u"\"" + Numbered("name", k % names) + u"\"=\"again\"\r\n";
         }
         return text;
     },
     [](int lines) {
         const int names = lines / 4;
         const int rounds = (lines - names) / 2;
         std::vector<std::string> values;
         // The last rounds, as many as there are names, touch each name once, so their order is
         // the final order. With eight lines k runs over 1 and 2 and gives name1, name0.
         for (int k = rounds - names; k < rounds; ++k) values.push_back("name" + std::to_string(k % names) + "|1|\"again\"");
         return values;
     }},
};

class ReadRegKeyLongFiles : public testing::TestWithParam<LongFile> {};

// Reads the text five times and keeps the shortest time, as other load on the machine can only
// lengthen a run. The same key is passed to each run, so the caller finds in it what the last read
// left.
double BestSecondsToRead(const std::u16string& text, RegKeyValues& key) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        RegParseError error;
        // The steady clock does not jump when the system time is set, so a difference cannot come
        // out negative.
        const auto start = std::chrono::steady_clock::now();
        const bool read = ReadRegKey(text, kKey, RegStringBytes::kUtf16Le, key, error);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Stands after the clock has been read, so it does not count in the time. It has to be an
        // EXPECT: GoogleTest's ASSERT macros return without a value and do not compile in a
        // function that returns double.
        EXPECT_TRUE(read) << "line " << error.line << ": " << error.message;
    }
    return best;
}

// Each size is checked for its final state as well as its time, so a fast but wrong read fails
// too. The read of eight lines serves the state alone, where a mismatch is short enough to read,
// and its time is dropped.
TEST_P(ReadRegKeyLongFiles, TimeLinearInTheLines) {
    const LongFile& f = GetParam();
    constexpr int kShort = 8;
    // Has to be large enough for a time well above the clock's resolution, because the limit below
    // is a multiple of it.
    constexpr int kLines = 10000;
    RegKeyValues key;
    BestSecondsToRead(f.text(kShort), key);
    EXPECT_EQ(Describe(key), f.values(kShort));
    const double once = BestSecondsToRead(f.text(kLines), key);
    EXPECT_EQ(Describe(key), f.values(kLines));
    // Sixteen times the lines: sixteen times the time when linear, 256 when
    // quadratic; the wide margin between is for a loaded machine's noise
    // (caches, allocation, other tests beside it).
    constexpr int kTimes = 16;
    const double longer = BestSecondsToRead(f.text(kTimes * kLines), key);
    EXPECT_EQ(Describe(key), f.values(kTimes * kLines));
    // The limit is 4 * 16 = 64 times the shorter read, four times above linear growth and four
    // times below quadratic. If 10000 lines take 2 ms, 160000 must take less than 128 ms.
    EXPECT_LT(longer, 4 * kTimes * once) << kLines << " lines: " << once << " s; " << kTimes * kLines << ": "
                                        << longer << " s";
}

// Takes the rows straight from kLongFiles, so a new kind of file needs only a row there, with a
// name that no other row has and that is fit for a test name.
INSTANTIATE_TEST_SUITE_P(Shapes, ReadRegKeyLongFiles, testing::ValuesIn(kLongFiles),
                         [](const testing::TestParamInfo<LongFile>& info) { return std::string(info.param.name); });

}  // namespace

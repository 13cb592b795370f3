// How the checker shows text: code page 932 bytes and UTF-8 paths as UTF-8
// lines, and JSON's strings.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "check/text/display_text.h"

using namespace kardo_check;

namespace {

struct DisplayCase {
    const char* name;
    std::string bytes;
    const char* shown;
};
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class Display : public testing::TestWithParam<DisplayCase> {};

TEST_P(Display, Cp932AsUtf8) { EXPECT_EQ(DisplayCp932(GetParam().bytes), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    DisplayText, Display,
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

struct Utf8DisplayCase {
    const char* name;
    std::string text;
    std::string shown;
};
void PrintTo(const Utf8DisplayCase& c, std::ostream* os) { *os << c.name; }

class DisplayPath : public testing::TestWithParam<Utf8DisplayCase> {};

TEST_P(DisplayPath, Utf8KeptBytesShown) { EXPECT_EQ(DisplayUtf8(GetParam().text), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    DisplayText, DisplayPath,
    testing::Values(Utf8DisplayCase{"ascii", "src/COPY/X.CBL", "src/COPY/X.CBL"},
                    Utf8DisplayCase{"japanese", "\xE3\x82\xBD\xE8\xA1\xA8", "\xE3\x82\xBD\xE8\xA1\xA8"},  // ソ表
                    Utf8DisplayCase{"four_bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                    Utf8DisplayCase{"controls", std::string("A\r\nB\x7F\0", 6), "A\\x0D\\x0AB\\x7F\\x00"},
                    Utf8DisplayCase{"stray_continuation", "A\x80", "A\\x80"},
                    // A cut or impossible sequence: its first byte shown, the rest read again.
                    Utf8DisplayCase{"cut_before_ascii", "\xE3\x82Z", "\\xE3\\x82Z"},
                    Utf8DisplayCase{"cut_at_the_end", "A\xF0\x9F\x98", "A\\xF0\\x9F\\x98"},
                    Utf8DisplayCase{"overlong", "\xC0\xAF", "\\xC0\\xAF"},
                    Utf8DisplayCase{"encoded_surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
                    Utf8DisplayCase{"bad_then_good", "\xFF\xE3\x82\xBD", "\\xFF\xE3\x82\xBD"}),
    [](const testing::TestParamInfo<Utf8DisplayCase>& info) { return std::string(info.param.name); });

TEST(DisplayText, JsonStringEscapes) {
    EXPECT_EQ(JsonString("a\"b\\c\x01"), "\"a\\\"b\\\\c\\u0001\"");
    EXPECT_EQ(DisplayUtf8("ok\xE3\x82\xBD\xFF\t"), "ok\xE3\x82\xBD\\xFF\\x09");
}

}  // namespace

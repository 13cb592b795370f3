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

TEST(DisplayText, JsonStringEscapes) {
    EXPECT_EQ(JsonString("a\"b\\c\x01"), "\"a\\\"b\\\\c\\u0001\"");
    EXPECT_EQ(DisplayUtf8("ok\xE3\x82\xBD\xFF\t"), "ok\xE3\x82\xBD\\xFF\\x09");
}

}  // namespace

// How the checker shows text: code page 932 bytes, names on disk for a line
// a person reads (no two alike), and JSON's strings.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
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

class DisplayCp932 : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayCp932, AsUtf8) {
    std::string shown = "kept:";
    AppendDisplayCp932(GetParam().bytes, shown);
    EXPECT_EQ(shown, std::string("kept:") + GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    DisplayText, DisplayCp932,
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

// A name's \xHH stands for a byte only: a backslash of the name that a
// reader would take for the start of one is doubled, and only such a one.
class DisplayName : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayName, ShownForAPerson) {
    std::string shown;
    AppendDisplayUtf8(GetParam().bytes, shown);
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    DisplayText, DisplayName,
    testing::Values(DisplayCase{"Utf8", "ok\xE3\x82\xBD.CBL", "ok\xE3\x82\xBD.CBL"},  // okソ.CBL
                    DisplayCase{"ByteNotUtf8", "N\xFF.CBL", "N\\xFF.CBL"},
                    DisplayCase{"NameWrittenLikeAnEscape", "N\\xFF.CBL", "N\\\\xFF.CBL"},
                    DisplayCase{"CutSequence", "N\xE3\x82.CBL", "N\\xE3\\x82.CBL"},
                    DisplayCase{"Controls", "A\tB\x7F", "A\\x09B\\x7F"},
                    DisplayCase{"WindowsSeparatorsStaySingle", "C:\\SRC\\A.CBL", "C:\\SRC\\A.CBL"},
                    DisplayCase{"SeparatorBeforeAnX", "C:\\src\\x.cbl", "C:\\src\\\\x.cbl"},
                    DisplayCase{"SeparatorBeforeACapitalX", "C:\\SRC\\X.CBL", "C:\\SRC\\X.CBL"},
                    DisplayCase{"BackslashBeforeAByte", "A\\\xFF", "A\\\\\\xFF"},
                    DisplayCase{"BackslashBeforeAControl", "A\\\t", "A\\\\\\x09"},
                    DisplayCase{"TwoBackslashes", "A\\\\B", "A\\\\\\B"},
                    DisplayCase{"BackslashAtTheEnd", "DIR\\", "DIR\\"}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

// UTF-8 kept; a byte of a cut or impossible sequence shown, the rest read
// again.
struct Utf8DisplayCase {
    const char* name;
    std::string text;
    std::string shown;
};
void PrintTo(const Utf8DisplayCase& c, std::ostream* os) { *os << c.name; }

class DisplayUtf8Bytes : public testing::TestWithParam<Utf8DisplayCase> {};

TEST_P(DisplayUtf8Bytes, KeptOrShown) {
    std::string shown;
    AppendDisplayUtf8(GetParam().text, shown);
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    DisplayText, DisplayUtf8Bytes,
    testing::Values(Utf8DisplayCase{"japanese", "\xE3\x82\xBD\xE8\xA1\xA8", "\xE3\x82\xBD\xE8\xA1\xA8"},  // ソ表
                    Utf8DisplayCase{"four_bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                    Utf8DisplayCase{"controls", std::string("A\r\nB\x7F\0", 6), "A\\x0D\\x0AB\\x7F\\x00"},
                    Utf8DisplayCase{"stray_continuation", "A\x80", "A\\x80"},
                    Utf8DisplayCase{"cut_before_ascii", "\xE3\x82Z", "\\xE3\\x82Z"},
                    Utf8DisplayCase{"cut_at_the_end", "A\xF0\x9F\x98", "A\\xF0\\x9F\\x98"},
                    Utf8DisplayCase{"overlong", "\xC0\xAF", "\\xC0\\xAF"},
                    Utf8DisplayCase{"encoded_surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
                    Utf8DisplayCase{"bad_then_good", "\xFF\xE3\x82\xBD", "\\xFF\xE3\x82\xBD"}),
    [](const testing::TestParamInfo<Utf8DisplayCase>& info) { return std::string(info.param.name); });

// Every name of up to four bytes made of the bytes an escape is made of, a
// byte that is not UTF-8 and a control: no two show alike.
TEST(DisplayText, NoTwoNamesShowAlike) {
    const std::string pieces = "\\xF\xFF\t";
    std::set<std::string> names = {""};
    std::set<std::string> shown = {""};
    std::set<std::string> last = {""};
    for (int length = 1; length <= 4; ++length) {
        std::set<std::string> longer;
        for (const std::string& name : last) {
            for (const char piece : pieces) longer.insert(name + piece);
        }
        for (const std::string& name : longer) {
            std::string text;
            AppendDisplayUtf8(name, text);
            EXPECT_TRUE(shown.insert(text).second) << "two names show as " << text;
        }
        names.insert(longer.begin(), longer.end());
        last = longer;
    }
    EXPECT_EQ(shown.size(), names.size());
}

TEST(DisplayText, ShowsAsWritten) {
    EXPECT_TRUE(ShowsAsWritten("C:\\src\\x\xE3\x82\xBD.cbl"));
    EXPECT_TRUE(ShowsAsWritten(""));
    EXPECT_FALSE(ShowsAsWritten("N\xFF.CBL"));
    EXPECT_FALSE(ShowsAsWritten("N\xE3\x82"));
    EXPECT_FALSE(ShowsAsWritten("A\tB"));
}

TEST(DisplayText, JsonStrings) {
    std::string json;
    AppendJsonString("a\"b\\c\x01", json);
    EXPECT_EQ(json, "\"a\\\"b\\\\c\\u0001\"");
    // A name's backslashes stay single in JSON, whose own escape doubles them.
    json.clear();
    AppendJsonShownUtf8("C:\\src\\x\xFF", json);
    EXPECT_EQ(json, "\"C:\\\\src\\\\x\\\\xFF\"");
    json.clear();
    AppendHexBytes("N\xFF.", json);
    EXPECT_EQ(json, "4EFF2E");
}

}  // namespace

// Windows' case-insensitive names, by rows whose answer differs from a
// plain towupper or from ASCII folding. The whole BMP against Windows' own
// table is test_windows_case_live (under Wine).
#include <gtest/gtest.h>

#include <cstdio>

#include "check/windows/windows_case.h"

using namespace kardo_check;

namespace {

TEST(UpcaseAsWindows, Rows) {
    const struct {
        char16_t in, out;
    } rows[] = {
        {u'a', u'A'},           {u'Z', u'Z'},           {u'1', u'1'},           {u'_', u'_'},
        {0x00E9, 0x00C9},       // é
        {0x00FF, 0x0178},       // ÿ -> Ÿ, outside Latin-1
        {0x00DF, 0x00DF},       // ß has no one-unit capital
        {0x0101, 0x0100},       {0x0100, 0x0100},       // every other unit
        {0x0131, 0x0131},       // dotless i stays
        {0x03C2, 0x03C2},       // final sigma stays
        {0x0430, 0x0410},       // Cyrillic а
        {0xFF41, 0xFF21},       // fullwidth ａ
        {0x24D0, 0x24B6},       // circled ⓐ
        {0x30BD, 0x30BD},       // ソ
        {0xFFFF, 0xFFFF},
    };
    for (const auto& row : rows) {
        char trace[32];
        std::snprintf(trace, sizeof trace, "U+%04X", static_cast<unsigned>(row.in));
        SCOPED_TRACE(trace);
        EXPECT_EQ(static_cast<unsigned>(UpcaseAsWindows(row.in)), static_cast<unsigned>(row.out));
    }
}

TEST(EqualIgnoringCaseAsWindows, Names) {
    EXPECT_TRUE(EqualIgnoringCaseAsWindows(u"Copy.cpy", u"COPY.CPY"));
    EXPECT_TRUE(EqualIgnoringCaseAsWindows(u"\u00E9t\u00E9.cbl", u"\u00C9T\u00C9.CBL"));
    EXPECT_TRUE(EqualIgnoringCaseAsWindows(u"", u""));
    EXPECT_FALSE(EqualIgnoringCaseAsWindows(u"stra\u00DFe", u"STRASSE"));
    EXPECT_FALSE(EqualIgnoringCaseAsWindows(u"A.CBL", u"A.CBL "));
    EXPECT_FALSE(EqualIgnoringCaseAsWindows(u"\u30BD", u"\u30BE"));
}

}  // namespace

#include "core/ansi_text.h"

#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct FindCase {
    const char* name;
    const char* text;
    char ch;
    int first;  // index, or -1
    int lastAfterFirst;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindCharacterTable : public testing::TestWithParam<FindCase> {};

TEST_P(FindCharacterTable, WalksByCharacters) {
    const FindCase& c = GetParam();
    std::string text = c.text;
    const char* first = FindCharacter(text.c_str(), c.ch, IsShiftJisLeadByte);
    EXPECT_EQ(first ? first - text.c_str() : -1, c.first);
    char* last = FindLastCharacterAfterFirst(&text[0], c.ch, IsShiftJisLeadByte);
    EXPECT_EQ(last ? last - text.c_str() : -1, c.lastAfterFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindCharacterTable,
    testing::Values(
        FindCase{"plain_dots", "A.B.dll", '.', 1, 3},
        FindCase{"none", "ABC", '.', -1, -1},
        FindCase{"empty", "", '\\', -1, -1},
        // ソ and 表 end in 0x5C: their trail bytes are no separators.
        FindCase{"sjis_trail_5c", "C:\\\x83\x5C\x81\x5B\x83\x58.CBL", '\\', 2, 2},       // C:\ソース.CBL
        FindCase{"trail_5c_at_end", "C:\\SRC\\\x95\x5C", '\\', 2, 6},                    // C:\SRC\表
        FindCase{"separator_after_sjis", "\x95\x5C\\A", '\\', 2, 2},                     // 表\A
        FindCase{"first_byte_not_counted_as_last", "\\A", '\\', 0, -1},
        // A lead byte right before the terminator stands alone: the walk
        // must not step over the terminator.
        FindCase{"lone_lead_byte_at_end", "A\\\x83", '\\', 1, 1}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

}  // namespace

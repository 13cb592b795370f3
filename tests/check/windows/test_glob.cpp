// The patterns of --include, --exclude and --ignore against names:
// fnmatch's * ? [...] over UTF-16 units, letters in any case as Windows
// compares them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "check/windows/glob.h"

using namespace kardo_check;

namespace {

struct GlobCase {
    const char* name;
    const char16_t* pattern;
    const char16_t* file;
    bool matches;
};
void PrintTo(const GlobCase& c, std::ostream* os) { *os << c.name; }

class Glob : public testing::TestWithParam<GlobCase> {};

TEST_P(Glob, MatchesAsFnmatchInAnyCase) {
    EXPECT_EQ(MatchGlob(GetParam().pattern, GetParam().file), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Glob,
    testing::Values(
        GlobCase{"literal_in_any_case", u"a.cbl", u"A.CBL", true},
        GlobCase{"literal_differs", u"A.CBL", u"A.COB", false},
        GlobCase{"literal_is_the_whole_name", u"A.CBL", u"A.CBLX", false},
        GlobCase{"pattern_longer_than_the_name", u"A.CBL?", u"A.CBL", false},
        GlobCase{"empty_pattern_matches_only_empty", u"", u"A", false},
        GlobCase{"empty_matches_empty", u"", u"", true},
        // Windows' own upcase table: full-width letters fold, final sigma
        // does not.
        GlobCase{"fullwidth_letters_fold", u"\uFF41.CBL", u"\uFF21.cbl", true},  // ａ Ａ
        GlobCase{"sigma_folds", u"\u03C3", u"\u03A3", true},                      // σ Σ
        GlobCase{"final_sigma_does_not_fold", u"\u03C2", u"\u03A3", false},       // ς Σ
        GlobCase{"set_folds_as_windows", u"[\u03C3]", u"\u03A3", true},
        GlobCase{"range_is_of_capitals", u"[a-z]", u"\u00E9", false},              // é
        GlobCase{"star_matches_nothing", u"*.CBL", u".CBL", true},
        GlobCase{"star_alone_matches_empty", u"*", u"", true},
        GlobCase{"stars_in_a_row", u"**A**", u"XAY", true},
        GlobCase{"star_backtracks", u"*A*B", u"XAYAB", true},
        GlobCase{"star_backtracks_and_fails", u"*A*B", u"XAYAC", false},
        GlobCase{"star_takes_dots", u"*.CBL", u"A.B.CBL", true},
        // One UTF-16 unit: a Japanese letter is one, a pair outside the BMP two.
        GlobCase{"question_is_one_japanese_letter", u"?.CBL", u"\u30BD.CBL", true},   // ソ
        GlobCase{"question_is_half_a_pair", u"??.CBL", u"\U0001F600.CBL", true},
        GlobCase{"one_question_is_not_a_pair", u"?.CBL", u"\U0001F600.CBL", false},
        GlobCase{"question_needs_a_unit", u"A?", u"A", false},
        GlobCase{"set", u"[ab].CBL", u"B.CBL", true},
        GlobCase{"set_in_any_case", u"[AB].cbl", u"b.CBL", true},
        GlobCase{"set_misses", u"[ab].CBL", u"C.CBL", false},
        GlobCase{"range", u"[a-c]X", u"bx", true},
        GlobCase{"range_misses", u"[a-c]X", u"DX", false},
        GlobCase{"digit_range_after_star", u"*[0-9].CBL", u"PAY7.CBL", true},
        GlobCase{"negated_with_bang", u"[!a]*", u"A1", false},
        GlobCase{"negated_with_caret", u"[^a]*", u"B1", true},
        // ']' first in a set is a member; '-' last is a member.
        GlobCase{"bracket_first_is_a_member", u"[]]", u"]", true},
        GlobCase{"negated_bracket_first", u"[!]]", u"]", false},
        GlobCase{"dash_last_is_a_member", u"[a-]", u"-", true},
        GlobCase{"set_takes_one_unit", u"[ab]", u"AB", false},
        // An unclosed '[' is an ordinary character.
        GlobCase{"unclosed_bracket_is_literal", u"[ab", u"[AB", true},
        GlobCase{"unclosed_bracket_needs_itself", u"[ab", u"AB", false},
        GlobCase{"lone_bracket_after_star", u"*[", u"X[", true},
        GlobCase{"empty_set_is_unclosed", u"[]", u"[]", true},
        // No escape: a backslash is a character like any other.
        GlobCase{"backslash_is_ordinary", u"\\*", u"\\X", true}),
    [](const testing::TestParamInfo<GlobCase>& info) { return std::string(info.param.name); });

}  // namespace

// Noise, through the rule itself: the keyword the command takes for each
// line (KindOfLine, ExtractReference), then why it is no reference. Rows of
// each reason, and rows that look like noise but are references.
#include <gtest/gtest.h>

#include <ostream>

#include "check/rule/noise.h"
#include "core/reference.h"

using namespace kardo_check;

namespace {

// Each row pairs a source line with the reason expected for it, and one parameterized test runs
// them all. NoiseOfLine passes the line through the three rule functions in the order a caller
// would use them: kind, extracted reference, then noise reason. The two tables at the end feed
// that single test. One holds lines whose keyword must be put down to a reason, the other holds
// near twins of them that must come out as kNone.
struct Row {
    const char* name;
    const char* line;
    NoiseReason expected;
};

// GoogleTest finds this overload through the row's own namespace and prints the name when a case
// fails, instead of the struct's raw bytes. The name appears only there, since these tables give
// no name generator and their tests are numbered.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

NoiseReason NoiseOfLine(const char* line) {
    char name[kNameCapacity];
    // C++ leaves open which of the two inner calls runs first, so KindOfLine must not come to
    // depend on what ExtractReference writes into the buffer.
    return NoiseOfReference(line, KindOfLine(line), ExtractReference(line, name));
}

class Noise : public testing::TestWithParam<Row> {};

TEST_P(Noise, ReasonOfTheKeywordTaken) {
    // Comparing the words makes a failure readable, but two reasons sharing one word would pass
    // for each other here.
    EXPECT_STREQ(NoiseWord(NoiseOfLine(GetParam().line)), NoiseWord(GetParam().expected));
}

// Positions count bytes, not screen columns: a tab and five blanks are six bytes, so the asterisk
// after them is in byte 7. The split literals are needed because a hex escape swallows every hex
// digit that follows: unsplit, "\x43B" would be read as one number too large for a char, and the C
// of COPY would join "\x5C" in the same way.
INSTANTIATE_TEST_SUITE_P(
    Reasons, Noise,
    testing::Values(
        Row{"asterisk_in_byte_7", "      *COPY DFHBMSCA.", NoiseReason::kCommentLine},
        Row{"slash_in_byte_7", "      /    COPY X.", NoiseReason::kCommentLine},
        Row{"tab_is_one_byte_before_byte_7", "\t     *COPY X.", NoiseReason::kCommentLine},
        Row{"byte_7_whatever_the_format", "000100*    CALL 'X'.", NoiseReason::kCommentLine},
        Row{"floating_comment_first", "           *> COPY X.", NoiseReason::kFloatingComment},
        Row{"floating_comment_after_code", "           MOVE A TO B *> COPY X.", NoiseReason::kFloatingComment},
        Row{"in_a_literal", "           DISPLAY \"COPY THAT\".", NoiseReason::kLiteral},
        Row{"in_an_apostrophe_literal", "           DISPLAY 'CB X'.", NoiseReason::kLiteral},
        Row{"behind_a_doubled_quote", "           DISPLAY \"SAY \"\"HI\"\" COPY X\".", NoiseReason::kLiteral},
        Row{"in_a_literal_left_open", "           DISPLAY \"COPY X", NoiseReason::kLiteral},
        Row{"first_in_a_literal_real_one_after", "           DISPLAY \"COPY X\". COPY Y.", NoiseReason::kLiteral},
        Row{"in_pseudo_text", "           REPLACE ==COPY X== BY ==Y==.", NoiseReason::kPseudoText},
        Row{"cb_ending_a_word", "       * PCB MASKS FOLLOW", NoiseReason::kWordEnd},
        Row{"cb_behind_a_hyphen_word", "           88 NULL-UCB VALUES 1.", NoiseReason::kWordEnd},
        Row{"cb_of_io_pcb", "           CALL 'CBLTDLI' USING IO-PCB ALT-PCB.", NoiseReason::kWordEnd},
        Row{"copy_behind_a_hyphen", "           05 PRINT-COPY PIC 9.", NoiseReason::kWordEnd},
        Row{"copy_behind_a_small_letter", "           MOVE xCOPY Y.", NoiseReason::kWordEnd},
        Row{"cb_behind_a_digit", "           05 A9CB X.", NoiseReason::kWordEnd},
        Row{"cb_behind_an_underscore", "           05 A_CB X.", NoiseReason::kWordEnd},
        Row{"call_ending_a_word", "           RECALL X.", NoiseReason::kWordEnd},
        Row{"include_behind_a_letter", "X#include <a.h>", NoiseReason::kWordEnd},
        // ツ is 83 43: "CB " begins at its trail byte.
        Row{"cb_at_a_trail_byte", "           \x83\x43" "B X.", NoiseReason::kWordEnd},
        // ソ is 83 5C, 亜 88 9F (a trail byte in the lead bytes' range).
        Row{"copy_right_behind_so", "           \x83\x5C" "COPY X.", NoiseReason::kWordEnd},
        Row{"copy_right_behind_a", "           \x88\x9F" "COPY X.", NoiseReason::kWordEnd}));

// Only the keyword taken is judged, so a comment starting after the first COPY changes nothing. A
// doubled quote leaves its literal open: in "A""B" the literal ends at the last quote, and the
// COPY after it counts.
INSTANTIATE_TEST_SUITE_P(
    References, Noise,
    testing::Values(
        Row{"plain_copy", "           COPY X.", NoiseReason::kNone},
        Row{"copy_at_the_line_start", "COPY X.", NoiseReason::kNone},
        Row{"literal_behind_call", "           CALL 'X' USING A.", NoiseReason::kNone},
        Row{"debugging_line", "      D    COPY X.", NoiseReason::kNone},
        Row{"behind_a_closed_literal", "           DISPLAY \"A\" COPY X.", NoiseReason::kNone},
        Row{"right_behind_a_closing_quote", "           DISPLAY \"A\"COPY X.", NoiseReason::kNone},
        Row{"behind_closed_pseudo_text", "           ==A== COPY X.", NoiseReason::kNone},
        Row{"behind_a_literal_with_doubled_quotes", "           DISPLAY \"A\"\"B\" COPY X.", NoiseReason::kNone},
        Row{"behind_doubled_apostrophes", "           DISPLAY 'IT''S' COPY X.", NoiseReason::kNone},
        Row{"floating_comment_mark_in_a_literal", "           DISPLAY \"*>\" COPY X.", NoiseReason::kNone},
        Row{"floating_comment_mark_in_pseudo_text", "           ==*>== COPY X.", NoiseReason::kNone},
        Row{"comment_behind_the_first_copy", "           COPY A. *> COPY B.", NoiseReason::kNone},
        Row{"tab_before_the_keyword", "\tCOPY X.", NoiseReason::kNone},
        Row{"blank_behind_so", "           \x83\x5C COPY X.", NoiseReason::kNone},  // ソ
        Row{"include_at_the_start", "#include <stdio.h>", NoiseReason::kNone},
        Row{"include_behind_blanks", "    #include <stdio.h>", NoiseReason::kNone},
        Row{"drive_in_a_literal", "           SELECT F ASSIGN TO \"C:\\DATA\\F.DAT\".", NoiseReason::kNone},
        Row{"first_word_taken", "C:\\SRC\\ABC.CBL", NoiseReason::kNone}));

}  // namespace

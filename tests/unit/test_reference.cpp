/*
 * Runs literal source lines through ExtractReference, TakenKeywordIndex and
 * ContainsReferenceKeyword and compares the results with expected values. A table feeds one
 * parameterized test that checks the start position, the extracted name, the keyword index and the
 * bytes of the output buffer. Two separate tests cover a line without a terminator and the
 * difference between a keyword being held in a line and being taken.
 */
#include "core/reference.h"

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Differs from zero, so a byte that the call failed to clear shows up, as does a write past the
// end.
constexpr unsigned char kPoison = 0xBD;

struct ReferenceCase {
    std::string name;
    std::string line;
    // Byte index, from 0, at which the name search begins, not where the name starts: "COPY  ABC"
    // gives 5, the second blank, and the name follows at 6.
    std::int32_t position;
    std::string reference;  // the extracted name
    int taken;              // TakenKeywordIndex
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

// TakenKeywordIndex: the index in kReferenceKeywords, or the first word.
constexpr int kWord = kNoKeywordTaken;
// Taking the drive mark sets the position three bytes before its colon: in "COPY C:\SRC\ABC." the
// colon is at 6, so the position is 3 and the name is "Y". With a quote in between, the step back
// lands on the blank, and the whole path is read.
constexpr int kDrive = 0;
// The index beats the place in the line: "CALL X. COPY Y." yields COPY at 13, although CALL comes
// first.
constexpr int kCopy = 1;
constexpr int kCb = 2;
constexpr int kCall = 3;
constexpr int kInclude = 4;

// The parentheses matter: with braces the two values would become a two-character string.
std::string Repeat(char byte, std::size_t count) { return std::string(count, byte); }

std::vector<ReferenceCase> Cases() {
    // Some literals are split after a hex escape because such an escape takes in all hex digits
    // that follow: without the split, "\x83" would swallow the C of COPY. In the limit rows, 250
    // bytes plus "COPY " end exactly at byte 255, so the keyword counts but no byte is left for a
    // name; after 252 bytes just "COP" fits, and it becomes part of the name.
    return {
        {"empty", "", 0, "", kWord},
        {"copy_indented", "           COPY ABC.", 16, "ABC", kCopy},
        {"copy_at_line_start", "COPY ABC.", 5, "ABC", kCopy},
        {"copy_of_library", "COPY ABC OF LIB.", 5, "ABC", kCopy},
        {"copy_at_line_end", "COPY ", 5, "", kCopy},
        {"copy_two_blanks", "COPY  ABC", 5, "ABC", kCopy},
        {"copy_quoted_drive_path", "       COPY \"C:\\SRC\\ABC.CBL\".", 11, "C:\\SRC\\ABC", kDrive},
        {"copy_unquoted_drive_path", "COPY C:\\SRC\\ABC.", 3, "Y", kDrive},
        {"drive_path_at_line_start", "C:\\SRC\\ABC.CBL", 0, "C:\\SRC\\ABC", kWord},
        {"drive_path_after_blank", " C:\\SRC\\ABC.CBL", 0, "C:\\SRC\\ABC", kWord},
        {"drive_path_after_word_and_quote", "X\"C:\\A.CBL\"", 0, "X", kDrive},
        {"include_angle", "#include <stdio.h>", 8, "stdio", kInclude},
        {"include_angle_no_blank", "#include<abc.h>", 8, "abc", kInclude},
        {"include_no_dot_keeps_closing_angle", "#include <vector>", 8, "vector>", kInclude},
        {"include_quoted", "#include \"abc.h\"", 8, "abc", kInclude},
        {"call_quoted", "     CALL \"SUBPROG\" USING A.", 10, "SUBPROG", kCall},
        {"call_apostrophes_stay", "     CALL 'SUBPROG'.", 10, "'SUBPROG'", kCall},
        {"copy_tried_before_call", "CALL X. COPY Y.", 13, "Y", kCopy},
        {"copy_tried_before_cb", "CB X COPY Y.", 10, "Y", kCopy},
        {"cb_inside_word", "ABCB X.", 5, "X", kCb},
        // The search passes over bytes that start a keyword but do not hold one.
        {"copy_after_false_starts", "CCB CCOPY X.", 10, "X", kCopy},
        {"cb_tried_before_call", "CALL A CB B.", 10, "B", kCb},
        {"include_after_lone_hash", "# #include <a.h>", 10, "a", kInclude},
        {"second_copy_not_followed", "COPY A. COPY B.", 5, "A", kCopy},
        {"no_keyword", "ABC.CBL", 0, "ABC", kWord},
        {"no_keyword_indented", "   ABC.CBL", 0, "ABC", kWord},
        {"lower_case_is_no_keyword", "copy abc.", 0, "copy", kWord},
        {"copy_needs_the_blank", "COPY\tABC.", 0, "COPY\tABC", kWord},
        {"tab_is_not_skipped", "\tABC.CBL", 0, "\tABC", kWord},
        {"only_full_stops", "...", 0, "", kWord},
        {"only_skip_bytes_after_keyword", "COPY \"\"", 5, "", kCopy},
        // Only the first ":\" counts: at index 1 it is not taken, and a
        // later one in the line is never looked at.
        {"first_drive_mark_too_early", "C:\\A D:\\B.CBL", 0, "C:\\A", kWord},
        {"drive_mark_at_index_3", "ABC:\\X.CBL", 0, "ABC:\\X", kDrive},
        // Double-byte characters (code page 932).
        {"keyword_from_trail_byte", "\x83" "COPY ABC.", 6, "ABC", kCopy},  // イOPY ABC.
        {"name_with_double_byte", "COPY \x83\x5C\x81\x5B\x83\x58.CBL", 5, "\x83\x5C\x81\x5B\x83\x58", kCopy},  // ソース
        {"drive_step_back_lands_on_trail", "\x95\x5C" "AC:\\X.CBL", 1, "\x5C" "AC:\\X", kDrive},  // 表AC:\X.CBL
        {"lone_lead_byte_at_end", "COPY ABC\x83", 5, "ABC\x83", kCopy},
        // A name that begins with '>' runs on over full stops.
        {"run_on_name", "COPY >ABC.DEF", 5, ">ABC.DEF", kCopy},
        {"run_on_name_ends_at_blank", "COPY >ABC.DEF.GHI JKL", 5, ">ABC.DEF.GHI", kCopy},
        {"run_on_name_ends_at_quote", "COPY \">A.B\".", 5, ">A.B", kCopy},
        {"run_on_only_at_first_byte", "COPY A>B.C", 5, "A>B", kCopy},
        // Only the first 255 bytes are examined.
        {"longest_name", Repeat('A', 300), 0, Repeat('A', 255), kWord},
        {"keyword_wholly_within_limit", Repeat('A', 250) + "COPY XYZ", 255, "", kCopy},
        {"keyword_over_byte_255", Repeat('A', 252) + "COPY XYZ", 0, Repeat('A', 252) + "COP", kWord},
    };
}

class ExtractReferenceTable : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ExtractReferenceTable, PositionNameAndKeyword) {
    const ReferenceCase& c = GetParam();
    // One byte more than the call may fill, as a guard. The type is unsigned so that 0xBD compares
    // equal even where plain char is signed.
    unsigned char name[kNameCapacity + 1];
    std::memset(name, kPoison, sizeof name);
    const std::int32_t position = ExtractReference(c.line.c_str(), reinterpret_cast<char*>(name));
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name)), c.reference);
    // The whole buffer is written: zeros behind the name, nothing beyond.
    for (std::size_t i = c.reference.size(); i < kNameCapacity; ++i) {
        // Starts at the terminator itself, and stops at the first wrong byte rather than reporting
        // hundreds.
        ASSERT_EQ(name[i], 0) << "byte " << i;
    }
    EXPECT_EQ(name[kNameCapacity], kPoison);
    EXPECT_EQ(TakenKeywordIndex(c.line.c_str()), c.taken);
}

// The row's name becomes part of the test name, so it must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ExtractReferenceTable, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ReferenceCase>& info) { return info.param.name; });

TEST(ExtractReference, ReadsNothingBehindTheFirst255Bytes) {
    // A line buffer without a terminator: the scans stop at 255 bytes.
    char line[kLineCapacity - 1];
    std::memset(line, 'A', sizeof line);
    // Left unset on purpose: the strlen below depends on the terminator that the call writes.
    char name[kNameCapacity];
    EXPECT_EQ(ExtractReference(line, name), 0);
    EXPECT_EQ(std::strlen(name), kLineCapacity - 1);
}

TEST(ContainsReferenceKeyword, AnyKeywordAnywhereWithinTheLimit) {
    struct Case {
        const char* line;
        bool contains;
    };
    // The keyword begins at byte 252, so its "Y" is already the 256th byte and lies beyond the
    // limit. The string must outlive the loop, because the case keeps just a pointer to it.
    const std::string late = Repeat(' ', 252) + "COPY X";
    for (const Case& c : {Case{"ABC.CBL", false}, Case{"copy abc.", false}, Case{"", false},
                          Case{"C:\\SRC\\ABC.CBL", true},  // held, though not taken
                          Case{"       COPY ABC.", true}, Case{"ABCB X.", true}, Case{"CALL 'X'.", true},
                          Case{"#include<x>", true}, Case{late.c_str(), false}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ContainsReferenceKeyword(c.line), c.contains);
    }
}

}  // namespace

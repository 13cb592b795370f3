#include "core/reference.h"

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr unsigned char kPoison = 0xBD;

struct ReferenceCase {
    std::string name;
    std::string line;
    std::int32_t position;
    std::string reference;  // the extracted name
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

std::string Repeat(char byte, std::size_t count) { return std::string(count, byte); }

std::vector<ReferenceCase> Cases() {
    return {
        {"empty", "", 0, ""},
        {"copy_indented", "           COPY ABC.", 16, "ABC"},
        {"copy_at_line_start", "COPY ABC.", 5, "ABC"},
        {"copy_of_library", "COPY ABC OF LIB.", 5, "ABC"},
        {"copy_at_line_end", "COPY ", 5, ""},
        {"copy_two_blanks", "COPY  ABC", 5, "ABC"},
        {"copy_quoted_drive_path", "       COPY \"C:\\SRC\\ABC.CBL\".", 11, "C:\\SRC\\ABC"},
        {"copy_unquoted_drive_path", "COPY C:\\SRC\\ABC.", 3, "Y"},
        {"drive_path_at_line_start", "C:\\SRC\\ABC.CBL", 0, "C:\\SRC\\ABC"},
        {"drive_path_after_blank", " C:\\SRC\\ABC.CBL", 0, "C:\\SRC\\ABC"},
        {"drive_path_after_word_and_quote", "X\"C:\\A.CBL\"", 0, "X"},
        {"include_angle", "#include <stdio.h>", 8, "stdio"},
        {"include_angle_no_blank", "#include<abc.h>", 8, "abc"},
        {"include_no_dot_keeps_closing_angle", "#include <vector>", 8, "vector>"},
        {"include_quoted", "#include \"abc.h\"", 8, "abc"},
        {"call_quoted", "     CALL \"SUBPROG\" USING A.", 10, "SUBPROG"},
        {"call_apostrophes_stay", "     CALL 'SUBPROG'.", 10, "'SUBPROG'"},
        {"copy_tried_before_call", "CALL X. COPY Y.", 13, "Y"},
        {"copy_tried_before_cb", "CB X COPY Y.", 10, "Y"},
        {"cb_inside_word", "ABCB X.", 5, "X"},
        {"no_keyword", "ABC.CBL", 0, "ABC"},
        {"no_keyword_indented", "   ABC.CBL", 0, "ABC"},
        {"lower_case_is_no_keyword", "copy abc.", 0, "copy"},
        {"copy_needs_the_blank", "COPY\tABC.", 0, "COPY\tABC"},
        {"tab_is_not_skipped", "\tABC.CBL", 0, "\tABC"},
        {"only_full_stops", "...", 0, ""},
        {"only_skip_bytes_after_keyword", "COPY \"\"", 5, ""},
        // Only the first ":\" counts: at index 1 it is not taken, and a
        // later one in the line is never looked at.
        {"first_drive_mark_too_early", "C:\\A D:\\B.CBL", 0, "C:\\A"},
        {"drive_mark_at_index_3", "ABC:\\X.CBL", 0, "ABC:\\X"},
        // Double-byte characters (code page 932).
        {"keyword_from_trail_byte", "\x83" "COPY ABC.", 6, "ABC"},  // イOPY ABC.
        {"name_with_double_byte", "COPY \x83\x5C\x81\x5B\x83\x58.CBL", 5, "\x83\x5C\x81\x5B\x83\x58"},  // ソース
        {"drive_step_back_lands_on_trail", "\x95\x5C" "AC:\\X.CBL", 1, "\x5C" "AC:\\X"},  // 表AC:\X.CBL
        {"lone_lead_byte_at_end", "COPY ABC\x83", 5, "ABC\x83"},
        // A name that begins with '>' runs on over full stops.
        {"run_on_name", "COPY >ABC.DEF", 5, ">ABC.DEF"},
        {"run_on_name_ends_at_blank", "COPY >ABC.DEF.GHI JKL", 5, ">ABC.DEF.GHI"},
        {"run_on_name_ends_at_quote", "COPY \">A.B\".", 5, ">A.B"},
        {"run_on_only_at_first_byte", "COPY A>B.C", 5, "A>B"},
        // Only the first 255 bytes are examined.
        {"longest_name", Repeat('A', 300), 0, Repeat('A', 255)},
        {"keyword_wholly_within_limit", Repeat('A', 250) + "COPY XYZ", 255, ""},
        {"keyword_over_byte_255", Repeat('A', 252) + "COPY XYZ", 0, Repeat('A', 252) + "COP"},
    };
}

class ExtractReferenceTable : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ExtractReferenceTable, PositionAndName) {
    const ReferenceCase& c = GetParam();
    unsigned char name[kNameCapacity + 1];
    std::memset(name, kPoison, sizeof name);
    const std::int32_t position = ExtractReference(c.line.c_str(), reinterpret_cast<char*>(name));
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name)), c.reference);
    // The whole buffer is written: zeros behind the name, nothing beyond.
    for (std::size_t i = c.reference.size(); i < kNameCapacity; ++i) {
        ASSERT_EQ(name[i], 0) << "byte " << i;
    }
    EXPECT_EQ(name[kNameCapacity], kPoison);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtractReferenceTable, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ReferenceCase>& info) { return info.param.name; });

TEST(ExtractReference, ReadsNothingBehindTheFirst255Bytes) {
    // A line buffer without a terminator: the scans stop at 255 bytes.
    char line[kLineCapacity - 1];
    std::memset(line, 'A', sizeof line);
    char name[kNameCapacity];
    EXPECT_EQ(ExtractReference(line, name), 0);
    EXPECT_EQ(std::strlen(name), kLineCapacity - 1);
}

TEST(ContainsReferenceKeyword, AnyKeywordAnywhereWithinTheLimit) {
    struct Case {
        const char* line;
        bool contains;
    };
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

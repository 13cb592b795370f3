/*
 * Checks how BuildCandidate joins directory, backslash, reference and extension into one path. A
 * reference with a colon at index 1 and a backslash at index 2 counts as a drive path and replaces
 * the directory. The result is cut to 127 bytes wherever that falls, even inside the extension.
 */
#include "core/candidate.h"

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr unsigned char kPoison = 0xBD;

struct CandidateCase {
    // The fields are std::string rather than pointers because some rows are put together at run
    // time and must own their text.
    std::string name;
    std::string directory;
    std::string reference;
    std::string extension;
    std::string candidate;
};

void PrintTo(const CandidateCase& c, std::ostream* os) { *os << c.name; }

std::vector<CandidateCase> Cases() {
    const std::string longDirectory = ".\\" + std::string(118, 'D');  // 120 bytes
    // In the last row 3 + 130 + 4 makes 137 bytes; the cut to 127 keeps "C:\" and 124 of the N's,
    // so the extension is lost entirely.
    return {
        {"separator_doubled_after_trailing_one", ".\\", "ABC", ".CBL", ".\\\\ABC.CBL"},
        {"separator_added", "..\\COPY", "ABC", ".COB", "..\\COPY\\ABC.COB"},
        {"drive_path_ignores_directory", "..\\COPY", "C:\\LIB\\ABC", ".CBL", "C:\\LIB\\ABC.CBL"},
        {"drive_mark_needs_index_1_and_2", ".\\", "AB:\\C", ".CBL", ".\\\\AB:\\C.CBL"},
        {"two_byte_name_is_no_drive_path", ".", "C:", ".CBL", ".\\C:.CBL"},
        {"colon_without_backslash", ".", "C:X", ".CBL", ".\\C:X.CBL"},
        {"empty_name", "..\\", "", ".CBL", "..\\\\.CBL"},
        {"double_byte_name", ".", "\x83\x5C\x81\x5B\x83\x58", ".CBL", ".\\\x83\x5C\x81\x5B\x83\x58.CBL"},  // ソース
        // 120 + 1 + 5 + 4 = 130 bytes, cut to 127: the extension keeps its dot.
        {"cut_to_127_bytes", longDirectory, "ABCDE", ".CBL", longDirectory + "\\ABCDE."},
        {"drive_path_cut_to_127_bytes", "", "C:\\" + std::string(130, 'N'), ".CBL",
         "C:\\" + std::string(124, 'N')},
    };
}

class BuildCandidateTable : public testing::TestWithParam<CandidateCase> {};

TEST_P(BuildCandidateTable, Candidate) {
    const CandidateCase& c = GetParam();
    // One byte more than the function may use: a guard that must still hold the poison after the
    // call, also when the path is cut.
    unsigned char buffer[kCandidateCapacity + 1];
    std::memset(buffer, kPoison, sizeof buffer);
    BuildCandidate(reinterpret_cast<char*>(buffer), c.directory.c_str(), c.reference.c_str(), c.extension.c_str());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer)), c.candidate);
    EXPECT_EQ(buffer[kCandidateCapacity], kPoison);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildCandidateTable, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<CandidateCase>& info) { return info.param.name; });

}  // namespace

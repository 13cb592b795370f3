/*
 * Checks in which order WalkSearchDirectories visits directories and extensions, and when it
 * stops. Each row fills a zeroed settings block, and a recording visitor notes the calls as text
 * while answering from a set of pairs that stand for existing files. No disk is touched. Comparing
 * the whole list of calls catches a missing, extra or misplaced call as well as a wrong result.
 */
#include "core/search_walk.h"

#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Writes down every call as "E<k>:<directory>" or "T<k>.<j>:<directory>|<extension>",
// and answers true for the candidates listed as existing.
class RecordingVisitor final : public CandidateVisitor {
public:
    explicit RecordingVisitor(std::set<std::pair<int, int>> existing) : existing_(std::move(existing)) {}

    void EnterDirectory(int k, const char* directory) override {
        calls.push_back("E" + std::to_string(k) + ":" + directory);
    }

    bool TryCandidate(int k, int j, const char* directory, const char* extension) override {
        // Recorded before the answer is given, so the candidate that ends the walk is in the list
        // too.
        calls.push_back("T" + std::to_string(k) + "." + std::to_string(j) + ":" + directory + "|" + extension);
        return existing_.count({k, j}) != 0;
    }

    std::vector<std::string> calls;

private:
    std::set<std::pair<int, int>> existing_;
};

struct WalkCase {
    const char* name;
    std::vector<std::pair<int, const char*>> directories;  // k, text; the others empty
    std::vector<std::pair<int, const char*>> extensions;   // j, text
    // May hold pairs the walk does not reach: with (2,1), (2,2) and (3,1) listed, the calls end at
    // T2.1, which proves that the first hit stops both loops.
    std::set<std::pair<int, int>> existing;                // (k, j) that exist
    bool found;
    std::vector<std::string> calls;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class WalkTable : public testing::TestWithParam<WalkCase> {};

TEST_P(WalkTable, CallsAndResult) {
    const WalkCase& c = GetParam();
    SearchSettingsBlock settings;
    // Zero bytes make all entries empty strings, so a row names just the entries it needs.
    std::memset(&settings, 0, sizeof settings);
    // Entries are numbered from 1. The copy checks no length, so a row's text must fit its entry
    // together with the terminator.
    for (const auto& [k, text] : c.directories) std::strcpy(settings.Directory(k), text);
    for (const auto& [j, text] : c.extensions) std::strcpy(settings.Extension(j), text);

    RecordingVisitor visitor(c.existing);
    EXPECT_EQ(WalkSearchDirectories(settings, visitor), c.found);
    // Order counts here: an extension tried under the wrong directory fails even if the result is
    // right.
    EXPECT_EQ(visitor.calls, c.calls);
}

std::vector<WalkCase> Cases() {
    return {
        {"nothing_set", {}, {}, {}, false, {}},
        {"directories_then_extensions_in_order",
         {{1, "A"}, {2, "B"}},
         {{1, ".X"}, {2, ".Y"}},
         {},
         false,
         {"E1:A", "T1.1:A|.X", "T1.2:A|.Y", "E2:B", "T2.1:B|.X", "T2.2:B|.Y"}},
        // Empty entries in both loops are passed over, wherever they lie;
        // the long directories (10 to 20) and extension 5 take part.
        {"empty_entries_skipped",
         {{1, "A"}, {3, "C"}, {20, "T"}},
         {{2, ".Y"}, {5, ".Z"}},
         {},
         false,
         {"E1:A", "T1.2:A|.Y", "T1.5:A|.Z", "E3:C", "T3.2:C|.Y", "T3.5:C|.Z", "E20:T", "T20.2:T|.Y",
          "T20.5:T|.Z"}},
        // With no extension, each directory is still entered.
        {"no_extensions", {{2, "B"}, {11, "K"}}, {}, {}, false, {"E2:B", "E11:K"}},
        {"no_directories", {}, {{1, ".X"}}, {}, false, {}},
        {"first_that_exists_ends_the_walk",
         {{1, "A"}, {2, "B"}, {3, "C"}},
         {{1, ".X"}, {2, ".Y"}},
         {{2, 1}, {2, 2}, {3, 1}},
         true,
         {"E1:A", "T1.1:A|.X", "T1.2:A|.Y", "E2:B", "T2.1:B|.X"}},
        {"last_candidate_found",
         {{1, "A"}, {20, "T"}},
         {{1, ".X"}, {5, ".Z"}},
         {{20, 5}},
         true,
         {"E1:A", "T1.1:A|.X", "T1.5:A|.Z", "E20:T", "T20.1:T|.X", "T20.5:T|.Z"}},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkTable, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

}  // namespace

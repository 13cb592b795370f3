// The advice about the settings' extensions: the extension put at each
// place, from the last to the first, the rule run again each time; the first
// place at which the walk opens the file is the change, written as the
// entries that differ.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "check/rule/extension_advice.h"
#include "core/bounded_string.h"
#include "core/stored_setting.h"
#include "candidate_files.h"

using namespace kardo_check;
using kardo_check_test::CandidateFiles;

namespace {

struct AdviceRow {
    const char* name;
    std::vector<const char*> extensions;  // Ftype1.. as set; "" for an empty entry
    std::set<std::string> files;
    const char* extension;
    const char* wanted;
    const char* assignments;  // nullptr: no place opens it
    int position;
};

void PrintTo(const AdviceRow& row, std::ostream* os) { *os << row.name; }

class ExtensionAdviceTest : public testing::TestWithParam<AdviceRow> {};

TEST_P(ExtensionAdviceTest, FirstPlaceFromTheBackThatOpensTheFile) {
    const AdviceRow& row = GetParam();
    SearchSettingsBlock settings{};
    SetDefaultSettings(settings);
    for (int j = 1; j <= kExtensionCount; ++j) {
        const char* entry = j <= static_cast<int>(row.extensions.size()) ? row.extensions[j - 1] : "";
        CopyBounded(settings.Extension(j), kExtensionCapacity, entry);
    }
    CandidateFiles files(row.files);
    const ExtensionChange change = AdviseExtension(settings, row.extension, "X", row.wanted, "/doc", files);
    EXPECT_EQ(change.opens, row.assignments != nullptr);
    if (row.assignments == nullptr) {
        EXPECT_NE(AdviceText(change, row.extension, 0).find("no place of"), std::string::npos);
        return;
    }
    EXPECT_EQ(change.assignments, row.assignments);
    EXPECT_EQ(change.position, row.position);
    // The change itself, walked as the command walks it, opens the file.
    EXPECT_EQ(AdviseExtension(change.changed, row.extension, "X", row.wanted, "/doc", files).position,
              row.position);
}

const std::string kCpy = ".\\\\X.CPY";

const AdviceRow kAdviceRows[] = {
    {"nothing_else_found_first_empty_entry", {".CBL", ".COB"}, {kCpy}, ".CPY", ".\\\\X.CPY", "Ftype3=.CPY", 3},
    {"program_found_goes_before_it", {".CBL", ".COB"}, {".\\\\X.COB", kCpy}, ".CPY", ".\\\\X.CPY",
     "Ftype2=.CPY Ftype3=.COB", 2},
    {"both_found_goes_first", {".CBL", ".COB"}, {".\\\\X.CBL", ".\\\\X.COB", kCpy}, ".CPY", ".\\\\X.CPY",
     "Ftype1=.CPY Ftype2=.CBL Ftype3=.COB", 1},
    // Five entries: the last drops.
    {"five_full_last_replaced", {".CBL", ".COB", ".A", ".B", ".C"}, {kCpy}, ".CPY", ".\\\\X.CPY", "Ftype5=.CPY", 5},
    {"five_full_first", {".CBL", ".COB", ".A", ".B", ".C"}, {".\\\\X.CBL", kCpy}, ".CPY", ".\\\\X.CPY",
     "Ftype1=.CPY Ftype2=.CBL Ftype3=.COB Ftype4=.A Ftype5=.B", 1},
    // Already later in the order (the hidden file): moved, not doubled.
    {"already_behind_moves_forward", {".CBL", ".COB", ".CPY"}, {".\\\\X.COB", kCpy}, ".cpy", ".\\\\X.cpy",
     "Ftype2=.cpy Ftype3=.COB", 2},
    // An empty entry before the others: the change closes the gap.
    {"gap_closed", {"", ".CBL"}, {".\\\\X.CBL", kCpy}, ".CPY", ".\\\\X.CPY", "Ftype1=.CPY", 1},
    {"no_file_no_place", {".CBL", ".COB"}, {}, ".CPY", ".\\\\X.CPY", nullptr, 0},
    // Six bytes do not fit an entry of five and its end.
    {"extension_too_long_for_an_entry", {".CBL", ".COB"}, {".\\\\X.COBOL"}, ".COBOL", ".\\\\X.COBOL", nullptr, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, ExtensionAdviceTest, testing::ValuesIn(kAdviceRows),
                         [](const testing::TestParamInfo<AdviceRow>& info) { return std::string(info.param.name); });

TEST(AdviceTextTest, CountsTheOtherLines) {
    ExtensionChange change;
    change.opens = true;
    change.assignments = "Ftype3=.CPY";
    change.position = 3;
    EXPECT_EQ(AdviceText(change, ".CPY", 0),
              "set Ftype3=.CPY (.CPY in place 3 of the extensions) to open it; no other reference line of this "
              "document changes its answer");
    EXPECT_EQ(AdviceText(change, ".CPY", 1).substr(AdviceText(change, ".CPY", 1).find("; ")),
              "; that changes the answer of 1 other reference line of this document");
    EXPECT_NE(AdviceText(change, ".CPY", 7).find("7 other reference lines"), std::string::npos);
}

}  // namespace

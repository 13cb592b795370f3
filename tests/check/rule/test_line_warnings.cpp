// The warnings, one table: each warning once, and the lines that look like
// one but are not (comments, literals, longer words, a trail byte).
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "check/rule/line_warnings.h"
#include "core/reference.h"
#include "core/stored_setting.h"

using namespace kardo_check;

namespace {

// Only the name as written in the document's own folder exists; what the
// warnings asked is kept.
class OneFile final : public CandidateExistence {
public:
    Resolution Resolve(const std::string&, std::string_view candidate) override {
        asked.emplace_back(candidate);
        Resolution resolution;
        if (candidate == ".\\\\X.CPY") {
            resolution.existence = Existence::kExists;
            resolution.resolvedPath = "/doc/X.CPY";
        }
        return resolution;
    }
    std::vector<std::string> asked;
};

struct Row {
    const char* name;
    const char* line;
    std::vector<WarningKind> expected;
    bool withCall = false;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// The warnings of one line, its keyword test asked as the checker asks it.
void Warn(const char* line, const WarningContext& context, std::vector<LineWarning>& out) {
    AddLineWarnings(line, context, ContainsReferenceKeyword(line), out);
}

class LineWarnings : public testing::TestWithParam<Row> {};

TEST_P(LineWarnings, WarnsExactlyAsListed) {
    const Row& row = GetParam();
    SearchSettingsBlock settings{};
    SetDefaultSettings(settings);
    const std::string folder = "/doc";
    OneFile existence;
    WarningContext context;
    context.settings = &settings;
    context.kinds = DefaultKinds() | (row.withCall ? KindBit(ReferenceKind::kCall) : 0);
    context.documentFolder = &folder;
    context.existence = &existence;

    std::vector<LineWarning> warnings;
    Warn(row.line, context, warnings);
    std::vector<WarningKind> kinds;
    for (const LineWarning& warning : warnings) {
        kinds.push_back(warning.kind);
        // One style: what the command does, then what to write or set.
        EXPECT_EQ(warning.message.rfind("the command ", 0), 0u) << warning.message;
        EXPECT_NE(warning.message.find(": "), std::string::npos) << warning.message;
        EXPECT_EQ(warning.message.find("''"), std::string::npos) << warning.message;
        EXPECT_EQ(warning.message.find("\"\""), std::string::npos) << warning.message;
        EXPECT_EQ(warning.message.find(" and write "), std::string::npos) << warning.message;
    }
    EXPECT_EQ(kinds, row.expected) << (warnings.empty() ? "" : warnings[0].message);
}

const Row kRows[] = {
    {"lower_case_copy", "       copy DATEWORK.", {WarningKind::kKeywordCase}},
    {"mixed_case_copy", "       Copy DATEWORK.", {WarningKind::kKeywordCase}},
    {"apostrophes", "       COPY 'DATEWORK'.", {WarningKind::kQuotedName}},
    {"tab_after_copy", "       COPY\tDATEWORK.", {WarningKind::kTabAfterKeyword}},
    {"second_copy", "       COPY A. COPY B.", {WarningKind::kSecondCopy}},
    {"second_copy_in_lower_case", "       COPY A. copy B.", {WarningKind::kSecondCopy}},
    {"foreign_extension_on_disk", "       COPY X.CPY.", {WarningKind::kForeignExtension}},
    {"lower_case_call_when_call_is_checked", "       call 'SUB'.", {WarningKind::kKeywordCase}, true},
    {"quoted_call_when_call_is_checked", "       CALL 'SUB'.", {WarningKind::kQuotedName}, true},

    {"capitals", "       COPY DATEWORK.", {}},
    {"double_quotes", "       COPY \"DATEWORK\".", {}},
    {"settings_extension", "       COPY X.CBL.", {}},
    {"foreign_extension_not_on_disk", "       COPY Y.CPY.", {}},
    {"fixed_form_comment", "      * copy DATEWORK.", {}},
    {"fixed_form_page_comment", "      / Copy 'X'. COPY A. COPY B.", {}},
    {"floating_comment_line", "       *> copy DATEWORK.", {}},
    {"second_copy_in_a_floating_comment", "       COPY A. *> COPY B.", {}},
    {"word_in_a_literal", "       DISPLAY 'copy this'.", {}},
    {"longer_words", "       MOVE COPY-COUNT TO XCOPY copy-flag.", {}},
    {"pseudo_text", "       COPY A REPLACING ==COPY== BY ==Z==.", {}},
    {"trail_byte_is_no_letter", "       DISPLAY \x83\x63opy.", {}},  // ッopy
    {"call_not_checked", "       call 'SUB'.", {}},
    {"no_keyword", "       MOVE A TO B.", {}},
};

INSTANTIATE_TEST_SUITE_P(Table, LineWarnings, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The pass that looks for COPY in any case goes sixteen bytes at a time
// where it can: the word is seen at every offset of lines of every length,
// the bytes behind the last whole block included.
TEST(LineWarningsAtEveryOffset, LowerCaseCopyAnywhere) {
    SearchSettingsBlock settings{};
    SetDefaultSettings(settings);
    const std::string folder = "/doc";
    OneFile existence;
    const WarningContext context{&settings, DefaultKinds(), &folder, &existence};
    for (std::size_t blanks = 0; blanks <= 40; ++blanks) {
        const std::string line = std::string(blanks, ' ') + "copy X";
        SCOPED_TRACE(line.size());
        std::vector<LineWarning> warnings;
        Warn(line.c_str(), context, warnings);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].kind, WarningKind::kKeywordCase);
        EXPECT_TRUE(MayWarn(line, false));
    }
}

TEST(LineWarningMessages, SayWhatTheCommandDoesAndWhatToWrite) {
    SearchSettingsBlock settings{};
    SetDefaultSettings(settings);
    const std::string folder = "/doc";
    OneFile existence;
    WarningContext context{&settings, DefaultKinds(), &folder, &existence};
    std::vector<LineWarning> warnings;
    Warn("       copy DATEWORK.", context, warnings);
    Warn("       COPY X.CPY.", context, warnings);
    ASSERT_EQ(warnings.size(), 2u);
    // No "COPY " on the line: the first word is the name.
    EXPECT_NE(warnings[0].message.find("takes \"copy\" as the name"), std::string::npos) << warnings[0].message;
    EXPECT_NE(warnings[0].message.find("write COPY in capitals"), std::string::npos) << warnings[0].message;
    EXPECT_NE(warnings[1].message.find(".\\\\X.CPY"), std::string::npos) << warnings[1].message;
    // The first empty entry is enough: nothing else moves.
    EXPECT_NE(warnings[1].message.find("opens nothing rather than .\\\\X.CPY: set Ftype3=.CPY (.CPY in place 3"),
              std::string::npos)
        << warnings[1].message;
    EXPECT_EQ(std::set<std::string>(existence.asked.begin(), existence.asked.end()).count(".\\\\X.CPY"), 1u);
}

// A name's bytes in a message as on every line of output: a byte without a
// character as \xHH (lead byte 85 has no row), a trail byte 5C inside its
// character (ソ).
TEST(LineWarningMessages, ShowBytesAsTheOutputDoes) {
    SearchSettingsBlock settings{};
    SetDefaultSettings(settings);
    const std::string folder = "/doc";
    OneFile existence;
    WarningContext context{&settings, DefaultKinds(), &folder, &existence};
    std::vector<LineWarning> warnings;
    Warn("       COPY 'A\x85\x83\x5C'.", context, warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].message.find("named \"'A\\x85\xE3\x82\xBD'\""), std::string::npos) << warnings[0].message;
}

// CALL 'SUB' is right COBOL: without quotes it would call through a data
// item, so the warning does not advise it.
TEST(LineWarningMessages, LeaveAQuotedCallAlone) {
    SearchSettingsBlock settings{};
    SetDefaultSettings(settings);
    const std::string folder = "/doc";
    OneFile existence;
    WarningContext context{&settings, DefaultKinds() | KindBit(ReferenceKind::kCall), &folder, &existence};
    std::vector<LineWarning> warnings;
    Warn("       CALL 'SUB' USING A.", context, warnings);
    Warn("       COPY 'SUB'.", context, warnings);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].message.find("without quotes"), std::string::npos) << warnings[0].message;
    EXPECT_NE(warnings[0].message.find("keep the CALL as it is"), std::string::npos) << warnings[0].message;
    EXPECT_NE(warnings[1].message.find("without quotes"), std::string::npos) << warnings[1].message;
}

// Only a name written with an extension the settings lack asks the disk.
TEST(LineWarningMessages, AskNoExistenceForPlainNames) {
    SearchSettingsBlock settings{};
    SetDefaultSettings(settings);
    const std::string folder = "/doc";
    OneFile existence;
    WarningContext context{&settings, DefaultKinds(), &folder, &existence};
    std::vector<LineWarning> warnings;
    for (const char* line : {"       COPY DATEWORK.", "       COPY X.CBL.", "       COPY >A.B.C.", "       MOVE A TO B."}) {
        Warn(line, context, warnings);
    }
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(existence.asked.empty());
}

}  // namespace

// --ignore: which references it ignores (a name the rule cut, in code page
// 932, matched in Windows' case; a found one never), how each form shows an
// ignored line, and how the run counts it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "check/report/report.h"
#include "report_fixtures.h"

using namespace kardo_check;

namespace {

LineResult Named(LineResult result, const char* name) {
    result.name = name;
    return result;
}

ReportForm Ignoring(std::vector<std::u16string> globs) {
    ReportForm form;
    form.workingFolder = kWorkingFolder;
    form.ignoredNames = std::move(globs);
    return form;
}

struct IgnoreCase {
    const char* name;
    std::vector<std::u16string> globs;
    LineResult result;
    bool ignored;
};
void PrintTo(const IgnoreCase& c, std::ostream* os) { *os << c.name; }

class Ignore : public testing::TestWithParam<IgnoreCase> {};

TEST_P(Ignore, MissingOrUnknownOfAMatchingName) {
    EXPECT_EQ(IsIgnored(Ignoring(GetParam().globs), GetParam().result), GetParam().ignored);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Ignore,
    testing::Values(
        IgnoreCase{"missing_prefix", {u"DFH*"}, Named(Missing(), "DFHAID"), true},
        IgnoreCase{"missing_in_another_case", {u"dfh*"}, Named(Missing(), "DfhAid"), true},
        IgnoreCase{"found_stays_found", {u"DFH*"}, Named(Found(), "DFHAID"), false},
        IgnoreCase{"unknown_whole_name", {u"SQLCA"}, Named(Unknown(), "SQLCA"), true},
        IgnoreCase{"whole_name_not_a_prefix", {u"SQLCA"}, Named(Missing(), "SQLCAX"), false},
        IgnoreCase{"any_of_several", {u"DFH*", u"CMQ?"}, Named(Missing(), "CMQV"), true},
        IgnoreCase{"none_of_several", {u"DFH*", u"CMQ?", u"SQLCA"}, Missing(), false},
        IgnoreCase{"nothing_ignored_without_a_glob", {}, Named(Missing(), "DFHAID"), false},
        IgnoreCase{"set_of_letters", {u"[c-d]*"}, Named(Missing(), "DFHAID"), true},
        // ソース, its trail byte 5C no separator: decoded before matching.
        IgnoreCase{"cp932_name", {u"\u30bd*"}, Named(Missing(), "\x83\x5C\x81\x5B\x83\x58"), true},
        IgnoreCase{"cp932_double_byte_is_one_character", {u"???"}, Named(Missing(), "\x83\x5C\x81\x5B\x83\x58"), true},
        // ＤＦＨ, full-width letters, matched in Windows' case by ｄｆｈ.
        IgnoreCase{"full_width_in_another_case", {u"\uff44\uff46\uff48"}, Named(Missing(), "\x82\x63\x82\x65\x82\x67"),
                   true}),
    [](const testing::TestParamInfo<IgnoreCase>& info) { return std::string(info.param.name); });

// An ignored line: gone from the forms for a person or a CI, even with
// --found; its warnings stay. TSV keeps the command's answer as it is; JSON
// keeps status and says "ignored".
struct FormCase {
    const char* name;
    OutputFormat format;
    LineResult result;
    std::string expected;
};
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class IgnoredForm : public testing::TestWithParam<FormCase> {};

TEST_P(IgnoredForm, ShownOnlyWhereEveryLineIs) {
    ReportForm form = Ignoring({u"TAX*"});
    form.format = GetParam().format;
    form.found = true;
    std::string out;
    AppendResult(form, kFile, GetParam().result, out);
    EXPECT_EQ(out, GetParam().expected);
}

LineResult MissingWithWarning() {
    LineResult r = Missing();
    r.warnings.push_back({WarningKind::kKeywordCase, "Copy is \"no\" keyword"});
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, IgnoredForm,
    testing::Values(
        FormCase{"msvc", OutputFormat::kMsvc, Missing(), ""},
        FormCase{"gnu_warning_kept", OutputFormat::kGnu, MissingWithWarning(),
                 "src/PAY.CBL:3:2: warning: Copy is \"no\" keyword [keyword-case]\n"},
        FormCase{"sarif", OutputFormat::kSarif, Missing(), ""},
        FormCase{"github", OutputFormat::kGithub, Missing(), ""},
        FormCase{"tsv", OutputFormat::kTsv, Missing(), "src/PAY.CBL\t3\tcb\tTAXTABLE\t-\n"},
        FormCase{"json", OutputFormat::kJson, Missing(),
                 R"({"type":"reference","file":"src/PAY.CBL","line":3,"column":2,"keyword":"cb","name":"TAXTABLE",)"
                 R"("candidate":null,"resolved":null,"status":"missing","ignored":true,"tried":10,"warnings":[]})"
                 "\n"},
        FormCase{"json_found_not_ignored", OutputFormat::kJson, Named(Found(), "TAXRATE"),
                 R"({"type":"reference","file":"src/PAY.CBL","line":12,"column":8,"keyword":"copy","name":"TAXRATE",)"
                 R"("candidate":".\\COPY\\DATEWORK.CBL","resolved":"src/COPY/DATEWORK.CBL","status":"found","tried":3,)"
                 R"("warnings":[]})"
                 "\n"}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// Counted apart, after the disabled problems, and no problem for the exit
// status; a found DFHAID still counts as found.
TEST(IgnoredSummary, CountedApartAndPasses) {
    ReportForm form = Ignoring({u"DFH*", u"SQLCA"});
    form.disabled = FindingBit(Finding::kMissing);
    RunTally tally;
    tally.files = 1;
    for (const LineResult& result : {Named(Found(), "DFHAID"), Named(Missing(), "DFHAID"), Named(Unknown(), "SQLCA"),
                                     Missing()}) {
        CountLine(form, result, tally);
    }
    EXPECT_EQ(SummaryLine(tally, 0),
              "1 file, 4 reference lines: 1 found, 0 missing, 0 unknown; 1 problem disabled; 2 ignored; 0 warnings; "
              "0 unreadable; 0 skipped; 0.00 s");
    EXPECT_EQ(ExitStatus(tally, true), kExitAllFound);

    form.disabled = 0;
    RunTally failing;
    CountLine(form, Named(Unknown(), "SQLCAX"), failing);
    EXPECT_EQ(failing.ignored, 0u);
    EXPECT_EQ(ExitStatus(failing, false), kExitMissing);
}

}  // namespace

// What a run says: each kind of result in each output form, the resolved
// path shown from the working folder, the exit status and the summary.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "check/report/report.h"
#include "report_fixtures.h"

using namespace kardo_check;

namespace {

// One result and the exact text that it must give. The last two members have defaults, so only the
// rows about file names and working folders need to set them.
struct FormatCase {
    const char* name;
    OutputFormat format;
    LineResult result;
    std::string expected;
    const char* file = kFile;
    const char* workingFolder = kWorkingFolder;
};
// Shown by GoogleTest for a failing row in place of the struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class Format : public testing::TestWithParam<FormatCase> {};

// The found references too (--found), as a person asks for them.
TEST_P(Format, LinesOfOneResult) {
    ReportForm form;
    form.format = GetParam().format;
    form.found = true;
    form.workingFolder = GetParam().workingFolder;
    // Text already in the string must survive: AppendResult adds to it and does not start anew, so
    // that one string can gather many results.
    std::string out = "before\n";
    AppendResult(form, GetParam().file, GetParam().result, out);
    EXPECT_EQ(out, "before\n" + GetParam().expected);
}

// The form is FILE(LINE) without a column. A found reference is a note, a missing one an error, an
// unknown one and a warning are warnings, and the word in brackets names the finding. One
// candidate is told in the singular, a result's own warnings follow as lines of their own, and the
// trail stands indented beneath, in the order tried. The last row gives a file name with the byte
// FF, shown as \xFF, and a name with a tab, shown as \x09.
INSTANTIATE_TEST_SUITE_P(
    Msvc, Format,
    testing::Values(
        FormatCase{"found", OutputFormat::kMsvc, Found(),
                   "src/PAY.CBL(12): note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> src/COPY/DATEWORK.CBL [found]\n"},
        FormatCase{"missing", OutputFormat::kMsvc, Missing(), "src/PAY.CBL(3): error: cb TAXTABLE: not found (10 candidates tried) [missing]\n"},
        FormatCase{"missing_after_one", OutputFormat::kMsvc, Missing(1),
                   "src/PAY.CBL(3): error: cb TAXTABLE: not found (1 candidate tried) [missing]\n"},
        FormatCase{"unknown", OutputFormat::kMsvc, Unknown(),
                   "src/PAY.CBL(4): warning: include STDIO.H: depends on C:\\LIB, which no --map names [unknown]\n"},
        FormatCase{"warning_only", OutputFormat::kMsvc, WarningOnly(), "src/PAY.CBL(7): warning: Copy is \"no\" keyword [keyword-case]\n"},
        FormatCase{"found_then_its_warning", OutputFormat::kMsvc, FoundWithWarning(),
                   "src/PAY.CBL(12): note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> src/COPY/DATEWORK.CBL [found]\n"
                   "src/PAY.CBL(12): warning: only the first COPY opens [second-copy]\n"},
        FormatCase{"trail_under_the_line", OutputFormat::kMsvc, FoundWithTrail(),
                   "src/PAY.CBL(12): note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> src/COPY/DATEWORK.CBL [found]\n"
                   "    " TEXT_SEARCH "[\xE5\xA4\xB1\xE6\x95\x97]:.\\DATEWORK.CBL\n"  // [失敗]
                   "    ?:C:\\LIB\\DATEWORK.CBL\n"
                   "    " TEXT_SEARCH "[\xE6\x88\x90\xE5\x8A\x9F]:.\\COPY\\DATEWORK.CBL\n"},  // [成功]
        FormatCase{"japanese_name", OutputFormat::kMsvc, JapaneseName(),
                   "src/PAY.CBL(12): note: copy \xE3\x82\xBD.CBL: .\\\xE3\x82\xBD.CBL -> src/\xE3\x82\xBD.CBL [found]\n"},
        FormatCase{"control_in_name_and_bad_utf8_in_path", OutputFormat::kMsvc, ControlInName(),
                   "src/\\xFF.CBL(3): error: cb A\\x09B: not found (1 candidate tried) [missing]\n", "src/\xFF.CBL"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// As the form before but with FILE:LINE:COLUMN. Unknown() and WarningOnly() set no column and are
// shown at column 1. The names of the rows may repeat those of the other forms, as the first
// argument of the macro keeps the tests apart; within one list they must differ and hold letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Gnu, Format,
    testing::Values(
        FormatCase{"found", OutputFormat::kGnu, Found(),
                   "src/PAY.CBL:12:8: note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> src/COPY/DATEWORK.CBL [found]\n"},
        FormatCase{"missing", OutputFormat::kGnu, Missing(), "src/PAY.CBL:3:2: error: cb TAXTABLE: not found (10 candidates tried) [missing]\n"},
        FormatCase{"unknown", OutputFormat::kGnu, Unknown(),
                   "src/PAY.CBL:4:1: warning: include STDIO.H: depends on C:\\LIB, which no --map names [unknown]\n"},
        FormatCase{"warning_only", OutputFormat::kGnu, WarningOnly(), "src/PAY.CBL:7:1: warning: Copy is \"no\" keyword [keyword-case]\n"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// FILE LINE KEYWORD NAME CANDIDATE: '-' nothing found, '?' unknown; lines
// without a reference and the warnings are left out.
INSTANTIATE_TEST_SUITE_P(
    Tsv, Format,
    testing::Values(FormatCase{"found", OutputFormat::kTsv, FoundWithTrail(), "src/PAY.CBL\t12\tcopy\tDATEWORK\t.\\COPY\\DATEWORK.CBL\n"},
                    FormatCase{"missing", OutputFormat::kTsv, Missing(), "src/PAY.CBL\t3\tcb\tTAXTABLE\t-\n"},
                    FormatCase{"unknown", OutputFormat::kTsv, Unknown(), "src/PAY.CBL\t4\tinclude\tSTDIO.H\t?\n"},
                    FormatCase{"warning_only_says_nothing", OutputFormat::kTsv, WarningOnly(), ""},
                    FormatCase{"warning_left_out", OutputFormat::kTsv, FoundWithWarning(),
                               "src/PAY.CBL\t12\tcopy\tDATEWORK\t.\\COPY\\DATEWORK.CBL\n"},
                    FormatCase{"tab_in_a_name_keeps_the_columns", OutputFormat::kTsv, ControlInName(),
                               "src/PAY.CBL\t3\tcb\tA\\x09B\t-\n"},
                    FormatCase{"japanese_name", OutputFormat::kTsv, JapaneseName(),
                               "src/PAY.CBL\t12\tcopy\t\xE3\x82\xBD.CBL\t.\\\xE3\x82\xBD.CBL\n"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// One object a line; its strings escaped, absent values null.
INSTANTIATE_TEST_SUITE_P(
    Json, Format,
    testing::Values(
        FormatCase{"found", OutputFormat::kJson, Found(),
                   R"({"type":"reference","file":"src/PAY.CBL","line":12,"column":8,"keyword":"copy","name":"DATEWORK","candidate":".\\COPY\\DATEWORK.CBL",)"
                   R"("resolved":"src/COPY/DATEWORK.CBL","status":"found","tried":3,"warnings":[]})"
                   "\n"},
        FormatCase{"missing", OutputFormat::kJson, Missing(),
                   R"({"type":"reference","file":"src/PAY.CBL","line":3,"column":2,"keyword":"cb","name":"TAXTABLE","candidate":null,"resolved":null,)"
                   R"("status":"missing","tried":10,"warnings":[]})"
                   "\n"},
        FormatCase{"unknown", OutputFormat::kJson, Unknown(),
                   R"({"type":"reference","file":"src/PAY.CBL","line":4,"column":1,"keyword":"include","name":"STDIO.H","candidate":null,"resolved":null,)"
                   R"("status":"unknown","tried":2,"warnings":[]})"
                   "\n"},
        FormatCase{"warning_only", OutputFormat::kJson, WarningOnly(),
                   R"({"type":"reference","file":"src/PAY.CBL","line":7,"column":1,"keyword":null,"name":null,"candidate":null,"resolved":null,)"
                   R"("status":"none","tried":0,"warnings":[{"kind":"keyword-case","message":"Copy is \"no\" keyword"}]})"
                   "\n"},
        FormatCase{"found_with_its_warning", OutputFormat::kJson, FoundWithWarning(),
                   R"({"type":"reference","file":"src/PAY.CBL","line":12,"column":8,"keyword":"copy","name":"DATEWORK","candidate":".\\COPY\\DATEWORK.CBL",)"
                   R"("resolved":"src/COPY/DATEWORK.CBL","status":"found","tried":3,)"
                   R"("warnings":[{"kind":"second-copy","message":"only the first COPY opens"}]})"
                   "\n"},
        // The shown \x09 is itself escaped: a reader gets the backslash back.
        FormatCase{"control_in_name_and_bad_utf8_in_path", OutputFormat::kJson, ControlInName(),
                   R"({"type":"reference","file":"src/\\xFF.CBL","file_bytes":"7372632FFF2E43424C","line":3,"column":2,"keyword":"cb","name":"A\\x09B","candidate":null,"resolved":null,)"
                   R"("status":"missing","tried":1,"warnings":[]})"
                   "\n",
                   "src/\xFF.CBL"},
        FormatCase{"japanese_name", OutputFormat::kJson, JapaneseName(),
                   "{\"type\":\"reference\",\"file\":\"src/PAY.CBL\",\"line\":12,\"column\":8,\"keyword\":\"copy\",\"name\":\"\xE3\x82\xBD.CBL\","
                   "\"candidate\":\".\\\\\xE3\x82\xBD.CBL\",\"resolved\":\"src/\xE3\x82\xBD.CBL\",\"status\":\"found\","
                   "\"tried\":3,\"warnings\":[]}\n"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The resolved path from the working folder when the file was reached by a
// relative path; whole otherwise.
INSTANTIATE_TEST_SUITE_P(
    ResolvedPath, Format,
    testing::Values(
        FormatCase{"below_the_working_folder", OutputFormat::kGnu,
                   ResolvedAt("/w/LIB/X.CBL"), "src/PAY.CBL:12:8: note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> LIB/X.CBL [found]\n"},
        FormatCase{"file_reached_by_an_absolute_path", OutputFormat::kGnu, ResolvedAt("/w/LIB/X.CBL"),
                   "/w/src/PAY.CBL:12:8: note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> /w/LIB/X.CBL [found]\n", "/w/src/PAY.CBL"},
        FormatCase{"file_reached_by_a_drive_path", OutputFormat::kGnu, ResolvedAt("C:\\w\\LIB\\X.CBL"),
                   "C:\\w\\PAY.CBL:12:8: note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> C:\\w\\LIB\\X.CBL [found]\n", "C:\\w\\PAY.CBL",
                   "C:\\w"},
        FormatCase{"windows_working_folder", OutputFormat::kGnu, ResolvedAt("C:\\w\\LIB\\X.CBL"),
                   "PAY.CBL:12:8: note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> LIB\\X.CBL [found]\n", "PAY.CBL", "C:\\w"},
        FormatCase{"outside_the_working_folder", OutputFormat::kGnu, ResolvedAt("/lib/X.CBL"),
                   "src/PAY.CBL:12:8: note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> /lib/X.CBL [found]\n"},
        FormatCase{"folder_name_only_begins_the_same", OutputFormat::kGnu, ResolvedAt("/wx/X.CBL"),
                   "src/PAY.CBL:12:8: note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> /wx/X.CBL [found]\n"},
        FormatCase{"working_folder_is_the_root", OutputFormat::kGnu, ResolvedAt("/w/X.CBL"),
                   "src/PAY.CBL:12:8: note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> w/X.CBL [found]\n", kFile, "/"},
        FormatCase{"no_working_folder", OutputFormat::kGnu, ResolvedAt("/w/X.CBL"),
                   "src/PAY.CBL:12:8: note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> /w/X.CBL [found]\n", kFile, ""},
        FormatCase{"json_too", OutputFormat::kJson, ResolvedAt("/w/LIB/X.CBL"),
                   R"({"type":"reference","file":"src/PAY.CBL","line":12,"column":8,"keyword":"copy","name":"DATEWORK","candidate":".\\COPY\\DATEWORK.CBL",)"
                   R"("resolved":"LIB/X.CBL","status":"found","tried":3,"warnings":[]})"
                   "\n"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The counts of a run, whether it is strict, and the exit status that must follow.
struct ExitCase {
    const char* name;
    RunTally tally;
    bool strict;
    int status;
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

// Five reference lines are shared out among found, missing and unknown, so missing and unknown
// together must not pass 5: the subtraction is unsigned and would wrap round to a huge number.
// Tally(1, 0, 0, 0) has 4 found.
RunTally Tally(std::size_t missing, std::size_t unknown, std::size_t warnings, std::size_t unreadable) {
    RunTally t;
    t.files = 3;
    t.referenceLines = 5;
    t.found = 5 - missing - unknown;
    t.missing = missing;
    t.unknown = unknown;
    t.warnings = warnings;
    t.unreadable = unreadable;
    return t;
}

class Exit : public testing::TestWithParam<ExitCase> {};

// As with grep, 0 and 1 are the two ordinary answers and 2 means trouble.
TEST_P(Exit, AsGrepDoes) { EXPECT_EQ(ExitStatus(GetParam().tally, GetParam().strict), GetParam().status); }

// A missing or an unknown reference alone gives 1. Warnings give 1 only when strict; a run without
// problems stays 0 even then. An unreadable file gives 2 whatever the rest says, as the last row
// shows with a missing reference and a warning beside it.
INSTANTIATE_TEST_SUITE_P(
    Rows, Exit,
    testing::Values(ExitCase{"all_found", Tally(0, 0, 0, 0), false, 0},
                    ExitCase{"all_found_strict", Tally(0, 0, 0, 0), true, 0},
                    ExitCase{"one_missing", Tally(1, 0, 0, 0), false, 1},
                    ExitCase{"one_unknown", Tally(0, 1, 0, 0), false, 1},
                    ExitCase{"a_warning_alone", Tally(0, 0, 2, 0), false, 0},
                    ExitCase{"a_warning_strict", Tally(0, 0, 2, 0), true, 1},
                    // A file not read outweighs what was found in the others.
                    ExitCase{"unreadable", Tally(0, 0, 0, 1), false, 2},
                    ExitCase{"unreadable_and_missing", Tally(1, 0, 1, 1), true, 2}),
    [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

TEST(Summary, CountsEachResultOnceInTheLine) {
    RunTally tally;
    tally.files = 1;
    const ReportForm form;
    // The warning alone is no reference, so five results make four reference lines. Found() and
    // FoundWithWarning() are the two found ones, and the latter counts once more among the
    // warnings, together with WarningOnly().
    for (const LineResult& result : {Found(), Missing(), Unknown(), WarningOnly(), FoundWithWarning()}) {
        CountLine(form, result, tally);
    }
    // The time is given in seconds with two decimals, so 0.014 shows as 0.01.
    EXPECT_EQ(SummaryLine(tally, 0.014),
              "1 file, 4 reference lines: 2 found, 1 missing, 1 unknown; 2 warnings; 0 unreadable; 0 skipped; 0.01 s");
    // The other side of the singular and plural words: "2 files" against "1 file", "1 reference
    // line" and "1 warning" against the plurals above. CountLine does not touch the files here, so
    // their counts are set by hand.
    RunTally one;
    one.files = 2;
    one.unreadable = 1;
    CountLine(form, Missing(), one);
    CountLine(form, WarningOnly(), one);
    EXPECT_EQ(SummaryLine(one, 1.5), "2 files, 1 reference line: 0 found, 1 missing, 0 unknown; 1 warning; 1 unreadable; 0 skipped; 1.50 s");
}

// A result's lines in each form, for the names a form must keep apart: a
// name with a byte that is not UTF-8 and one written like its escape.
struct NameCase {
    const char* name;
    // The file name as raw bytes, which need not be UTF-8; a std::string carries them unchanged.
    std::string file;
    // The path where the reference was found, again as raw bytes.
    std::string resolved;
    OutputFormat format;
    std::string lines;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class ReportNames : public testing::TestWithParam<NameCase> {};

TEST_P(ReportNames, EachNameShownApart) {
    const NameCase& c = GetParam();
    LineResult result;
    result.line = 7;
    result.isReference = true;
    result.kind = ReferenceKind::kCopy;
    result.name = "A";
    result.outcome = Existence::kExists;
    result.candidate = ".\\A.CBL";
    result.resolvedPath = c.resolved;
    result.tried = 1;
    // No working folder is set here, and the resolved paths are expected whole.
    ReportForm form;
    form.format = c.format;
    form.found = true;
    std::string out;
    AppendResult(form, c.file, result, out);
    EXPECT_EQ(out, c.lines);
}

// N + byte FF + .CBL, and the name N\xFF.CBL written out.
const std::string kRawName = "N\xFF.CBL";
// Here the backslash, the x and the two F are four ordinary characters of the name, while the name
// above has one byte in their place.
const std::string kEscapeName = "N\\xFF.CBL";

// In the text forms the byte FF becomes \xFF and a real backslash before such an escape is
// doubled, so the two names stay apart: N\xFF.CBL against N\\xFF.CBL. In JSON both have the same
// "file" text, where the two backslashes are JSON's way of writing one, and only the name with the
// raw byte has "file_bytes" beside it: 4E FF 2E 43 42 4C is N, the byte, and .CBL. A resolved path
// gets "resolved_bytes" in the same way. The backslashes of an ordinary Windows path are not taken
// for escapes.
INSTANTIATE_TEST_SUITE_P(
    Report, ReportNames,
    testing::Values(
        NameCase{"MsvcRawByte", kRawName, "/src/A.CBL", OutputFormat::kMsvc,
                 "N\\xFF.CBL(7): note: copy A: .\\A.CBL -> /src/A.CBL [found]\n"},
        NameCase{"MsvcEscapeWritten", kEscapeName, "/src/A.CBL", OutputFormat::kMsvc,
                 "N\\\\xFF.CBL(7): note: copy A: .\\A.CBL -> /src/A.CBL [found]\n"},
        NameCase{"GnuResolvedRawByte", "P.CBL", "/s\xFF/A.CBL", OutputFormat::kGnu,
                 "P.CBL:7:1: note: copy A: .\\A.CBL -> /s\\xFF/A.CBL [found]\n"},
        NameCase{"TsvEscapeWritten", kEscapeName, "/src/A.CBL", OutputFormat::kTsv,
                 "N\\\\xFF.CBL\t7\tcopy\tA\t.\\A.CBL\n"},
        // JSON's fields stay as they were for a name that shows as written;
        // one that does not has its bytes beside it.
        NameCase{"JsonValidName", "C:\\src\\x.CBL", "C:\\src\\A.CBL", OutputFormat::kJson,
                 "{\"type\":\"reference\",\"file\":\"C:\\\\src\\\\x.CBL\",\"line\":7,\"column\":1,\"keyword\":\"copy\",\"name\":\"A\",\"candidate\":"
                 "\".\\\\A.CBL\",\"resolved\":\"C:\\\\src\\\\A.CBL\",\"status\":\"found\",\"tried\":1,\"warnings\":[]}\n"},
        NameCase{"JsonRawByte", kRawName, "/src/A.CBL", OutputFormat::kJson,
                 "{\"type\":\"reference\",\"file\":\"N\\\\xFF.CBL\",\"file_bytes\":\"4EFF2E43424C\",\"line\":7,\"column\":1,\"keyword\":\"copy\",\"name\":"
                 "\"A\",\"candidate\":\".\\\\A.CBL\",\"resolved\":\"/src/A.CBL\",\"status\":\"found\",\"tried\":1,"
                 "\"warnings\":[]}\n"},
        NameCase{"JsonEscapeWritten", kEscapeName, "/src/A.CBL", OutputFormat::kJson,
                 "{\"type\":\"reference\",\"file\":\"N\\\\xFF.CBL\",\"line\":7,\"column\":1,\"keyword\":\"copy\",\"name\":\"A\",\"candidate\":"
                 "\".\\\\A.CBL\",\"resolved\":\"/src/A.CBL\",\"status\":\"found\",\"tried\":1,\"warnings\":[]}\n"},
        NameCase{"JsonResolvedRawByte", "P.CBL", "/s\xFF/A.CBL", OutputFormat::kJson,
                 "{\"type\":\"reference\",\"file\":\"P.CBL\",\"line\":7,\"column\":1,\"keyword\":\"copy\",\"name\":\"A\",\"candidate\":\".\\\\A.CBL\","
                 "\"resolved\":\"/s\\\\xFF/A.CBL\",\"resolved_bytes\":\"2F73FF2F412E43424C\",\"status\":\"found\","
                 "\"tried\":1,\"warnings\":[]}\n"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// What the forms for a person or a CI list by default: the problems only;
// --found adds the found references, --disable leaves a problem out. TSV
// and JSON list every reference line whatever is asked.
struct ShownCase {
    // Becomes the last part of the test's name, so it may hold letters, digits and underscores
    // only.
    const char* name;
    OutputFormat format;
    // What --found sets: whether found references are listed as well.
    bool found;
    // A set of bits made with FindingBit and joined with |; 0 disables nothing.
    FindingSet disabled;
    LineResult result;
    // Empty where the result must leave no trace in the output.
    std::string expected;
};
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class Shown : public testing::TestWithParam<ShownCase> {};

// Unlike the Format tests, which always ask for the found references, these vary both filters and
// look at what is left.
TEST_P(Shown, ProblemsFirst) {
    ReportForm form;
    form.format = GetParam().format;
    form.found = GetParam().found;
    form.disabled = GetParam().disabled;
    form.workingFolder = kWorkingFolder;
    std::string out;
    AppendResult(form, kFile, GetParam().result, out);
    EXPECT_EQ(out, GetParam().expected);
}

// The filters work on each finding and not on the whole result: in the second row the found
// reference goes and its warning stays, and with second-copy disabled it is the other way round.
// TSV lists the missing reference although it is disabled. JSON keeps the reference and empties
// its list of warnings; a line that had nothing but a disabled warning is not written at all,
// since there is no reference left to report.
INSTANTIATE_TEST_SUITE_P(
    Rows, Shown,
    testing::Values(
        ShownCase{"msvc_found_left_out", OutputFormat::kMsvc, false, 0, FoundWithTrail(), ""},
        ShownCase{"gnu_found_left_out_its_warning_kept", OutputFormat::kGnu, false, 0, FoundWithWarning(),
                  "src/PAY.CBL:12:8: warning: only the first COPY opens [second-copy]\n"},
        ShownCase{"github_found_left_out", OutputFormat::kGithub, false, 0, Found(), ""},
        ShownCase{"sarif_found_left_out", OutputFormat::kSarif, false, 0, Found(), ""},
        ShownCase{"github_found_asked_for", OutputFormat::kGithub, true, 0, Found(),
                  "::notice title=found,file=src/PAY.CBL,line=12,col=8::copy DATEWORK: .\\COPY\\DATEWORK.CBL -> "
                  "src/COPY/DATEWORK.CBL\n"},
        ShownCase{"missing_disabled", OutputFormat::kMsvc, false, FindingBit(Finding::kMissing), Missing(), ""},
        ShownCase{"unknown_disabled_missing_kept", OutputFormat::kGnu, false, FindingBit(Finding::kUnknown),
                  Missing(), "src/PAY.CBL:3:2: error: cb TAXTABLE: not found (10 candidates tried) [missing]\n"},
        ShownCase{"warning_disabled_found_kept", OutputFormat::kMsvc, true, FindingBit(Finding::kSecondCopy),
                  FoundWithWarning(),
                  "src/PAY.CBL(12): note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> src/COPY/DATEWORK.CBL [found]\n"},
        ShownCase{"tsv_lists_found_and_disabled", OutputFormat::kTsv, false, FindingBit(Finding::kMissing), Missing(),
                  "src/PAY.CBL\t3\tcb\tTAXTABLE\t-\n"},
        ShownCase{"json_keeps_the_reference_drops_the_disabled_warning", OutputFormat::kJson, false,
                  FindingBit(Finding::kSecondCopy), FoundWithWarning(),
                  R"({"type":"reference","file":"src/PAY.CBL","line":12,"column":8,"keyword":"copy","name":"DATEWORK",)"
                  R"("candidate":".\\COPY\\DATEWORK.CBL","resolved":"src/COPY/DATEWORK.CBL","status":"found","tried":3,"warnings":[]})"
                  "\n"},
        ShownCase{"json_line_of_a_disabled_warning_alone", OutputFormat::kJson, false,
                  FindingBit(Finding::kKeywordCase), WarningOnly(), ""}),
    [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

// A disabled problem is counted apart and no longer fails the run.
TEST(Summary, DisabledProblemsCountApartAndPass) {
    ReportForm form;
    // One reference finding and one warning kind, to see that both go into the same count of
    // disabled problems.
    form.disabled = FindingBit(Finding::kMissing) | FindingBit(Finding::kKeywordCase);
    RunTally tally;
    tally.files = 1;
    for (const LineResult& result : {Found(), Missing(), WarningOnly(), FoundWithWarning()}) CountLine(form, result, tally);
    // Missing() is still one of the three reference lines but no longer counts as missing, so
    // found, missing and unknown add up to 2 only. It and the warning of WarningOnly() are the two
    // disabled problems; the second-copy warning is not disabled and remains.
    EXPECT_EQ(SummaryLine(tally, 0),
              "1 file, 3 reference lines: 2 found, 0 missing, 0 unknown; 2 problems disabled; 1 warning; 0 unreadable; 0 skipped; 0.00 s");
    // The disabled missing reference would otherwise have given 1.
    EXPECT_EQ(ExitStatus(tally, false), kExitAllFound);
    EXPECT_EQ(ExitStatus(tally, true), kExitMissing);  // the second-copy warning
}

// What comes around the results: TSV's header only when asked, JSON's
// summary record, nothing for the diagnostic forms.
TEST(Stream, HeaderAndSummaryRecord) {
    ReportForm form;
    form.format = OutputFormat::kTsv;
    // Without the header option a TSV stream begins with nothing, so that its first line is
    // already a result.
    EXPECT_EQ(ReportStream(form).Start(), "");
    form.header = true;
    // The names stand in the order of the columns of each TSV line and must change together with
    // them.
    EXPECT_EQ(ReportStream(form).Start(), "file\tline\tkeyword\tname\tcandidate\n");
    // TSV has no closing record, so a reader meets reference lines only.
    EXPECT_EQ(ReportStream(form).End(RunTally()), "");

    form.format = OutputFormat::kJson;
    RunTally tally;
    // Most counts differ from one another, so that a number written under the wrong field would
    // show. The skipped count is not set and must appear as 0 and not be left out.
    tally.files = 2;
    tally.referenceLines = 5;
    tally.found = 3;
    tally.missing = 1;
    tally.unknown = 1;
    tally.noise = 4;
    tally.warnings = 6;
    tally.disabled = 7;
    tally.unreadable = 8;
    tally.ignored = 9;
    // The record begins with "type":"summary", by which a reader tells it from the "reference"
    // objects of the other lines. The tally's noise is written as "noise_lines" and its
    // referenceLines as "reference_lines".
    EXPECT_EQ(ReportStream(form).End(tally),
              R"({"type":"summary","files":2,"reference_lines":5,"found":3,"missing":1,"unknown":1,"noise_lines":4,)"
              R"("warnings":6,"disabled":7,"ignored":9,"unreadable":8,"skipped":0})"
              "\n");

    // The tally is the filled one from above, so the empty ending is due to the form and not to a
    // lack of counts.
    form.format = OutputFormat::kGnu;
    ReportStream gnu(form);
    // A note must leave no mark in the output of this form; neither Start nor End may bring it
    // out.
    gnu.Note("a note");
    // Only the result's own text comes through, unchanged.
    EXPECT_EQ(gnu.Start() + gnu.Results("x\n") + gnu.End(tally), "x\n");
}

// --disable's words: every problem's id, not "found".
TEST(Findings, DisableTakesEachProblemId) {
    // Starts as the one finding that the parser refuses, so the round trip below can succeed only
    // if the parser has set it.
    Finding finding = Finding::kFound;
    for (const char* id : {"missing", "unknown", "keyword-case", "quoted-name", "tab-after-keyword", "second-copy",
                           "foreign-extension"}) {
        // An assertion that ends the test, because the next line would otherwise look at the
        // finding of the id before.
        ASSERT_TRUE(ParseProblemId(id, finding)) << id;
        // Back from the finding to its id: the word that --disable takes is the very one shown in
        // brackets in the reports.
        EXPECT_STREQ(FindingId(finding), id);
    }
    // A found reference is no problem and cannot be disabled. The words are matched by exact case,
    // and an empty word names nothing.
    EXPECT_FALSE(ParseProblemId("found", finding));
    EXPECT_FALSE(ParseProblemId("Missing", finding));
    EXPECT_FALSE(ParseProblemId("", finding));
    // The argument is what goes between the ids. The text fixes their order as well, so an id that
    // is added or moved has to be changed here too.
    EXPECT_EQ(ProblemIds(","), "missing,unknown,keyword-case,quoted-name,tab-after-keyword,second-copy,foreign-extension,hidden-by-extension");
}

}  // namespace

// The forms beside the diagnostic lines: TSV's escape, GitHub's workflow
// commands, SARIF's results and artifact URIs, and the stream around them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "check/report/report.h"
#include "report_fixtures.h"

using namespace kardo_check;

namespace {

// Rows fill this aggregate by position, so the order of its fields is part of every row. The
// unnamed namespace keeps it apart from the different FormCase in test_report_ignore.cpp.
struct FormCase {
    // Becomes the last part of the test's name, so it must be unique within its suite and hold
    // only letters, digits and underscores.
    const char* name;
    OutputFormat format;
    LineResult result;
    // Raw bytes, not necessarily UTF-8: some rows put a lone FF in it to see how each form writes
    // such a byte.
    std::string file;
    std::string expected;
    // Stays last because it has a default: the rows stop at expected and get the fixtures' folder.
    std::string workingFolder = kWorkingFolder;
};
// googletest finds this overload by the argument's type and shows a failing row by its name;
// without it the struct would be dumped as bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

// Shared by the TsvEscape, Github and Sarif suites, each of which runs the one test body below
// over its own rows.
class Forms : public testing::TestWithParam<FormCase> {};

TEST_P(Forms, LinesOfOneResult) {
    ReportForm form;
    form.format = GetParam().format;
    form.workingFolder = GetParam().workingFolder;
    // Found references are wanted too: warning_and_found_note expects a note for the reference
    // ahead of the line for its warning.
    form.found = true;
    std::string out;
    AppendResult(form, GetParam().file, GetParam().result, out);
    // The whole text is compared, so an extra line, a lost newline or a missing leading comma
    // fails the row.
    EXPECT_EQ(out, GetParam().expected);
}

// Only the two texts under test change. The line number 12 and the keyword copy in the expected
// TSV come from Found().
LineResult Named(std::string name, std::string candidate) {
    LineResult r = Found();
    r.name = std::move(name);
    r.candidate = std::move(candidate);
    return r;
}

LineResult Warned(std::string message) {
    LineResult r = WarningOnly();
    r.warnings[0].message = std::move(message);
    return r;
}

// A backslash run before an x or an escape is doubled, as a command line
// doubles one before a quote; every other backslash stays single.
INSTANTIATE_TEST_SUITE_P(
    TsvEscape, Forms,
    testing::Values(
        FormCase{"separators_stay_single", OutputFormat::kTsv, Named("A", "..\\\\A.CBL"), "s\\A.CBL",
                 "s\\A.CBL\t12\tcopy\tA\t..\\\\A.CBL\n"},
        FormCase{"written_escape_doubled", OutputFormat::kTsv, Named("\\x41", ".\\\\x41"), "p\\x41",
                 "p\\\\x41\t12\tcopy\t\\\\x41\t.\\\\\\\\x41\n"},
        FormCase{"backslash_before_an_escaped_byte", OutputFormat::kTsv, Named("A\\\t", ".\\A\\\x01"), kFile,
                 "src/PAY.CBL\t12\tcopy\tA\\\\\\x09\t.\\A\\\\\\x01\n"},
        FormCase{"backslash_at_the_end", OutputFormat::kTsv, Named("A\\", ".\\A\\\\"), kFile,
                 "src/PAY.CBL\t12\tcopy\tA\\\t.\\A\\\\\n"},
        // ソ is 83 5C: its trail byte is no backslash before the x.
        FormCase{"trail_byte_5c_before_x", OutputFormat::kTsv, Named("\x83\x5Cx", ".\\\x83\x5Cx"), kFile,
                 "src/PAY.CBL\t12\tcopy\t\xE3\x82\xBDx\t.\\\xE3\x82\xBDx\n"},
        FormCase{"byte_not_utf8_in_the_file", OutputFormat::kTsv, Named("A", ".\\A"), "a\\\xFF",
                 "a\\\\\\xFF\t12\tcopy\tA\t.\\A\n"}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// The toolkit's escape: %, CR and LF everywhere, ':' and ',' in a property.
INSTANTIATE_TEST_SUITE_P(
    Github, Forms,
    testing::Values(
        FormCase{"missing", OutputFormat::kGithub, Missing(), kFile,
                 "::error title=missing,file=src/PAY.CBL,line=3,col=2::cb TAXTABLE: not found (10 candidates tried)\n"},
        FormCase{"unknown", OutputFormat::kGithub, Unknown(), kFile,
                 "::warning title=unknown,file=src/PAY.CBL,line=4,col=1::include STDIO.H: depends on C:\\LIB, which "
                 "no --map names\n"},
        FormCase{"message_escaped", OutputFormat::kGithub, Warned("50% a\rb\nc: d, e"), kFile,
                 "::warning title=keyword-case,file=src/PAY.CBL,line=7,col=1::50%25 a%0Db%0Ac: d, e\n"},
        FormCase{"file_escaped_with_slashes", OutputFormat::kGithub, Warned("x"), "C:\\a,b\\%c.CBL",
                 "::warning title=keyword-case,file=C%3A/a%2Cb/%25c.CBL,line=7,col=1::x\n"},
        FormCase{"file_not_utf8_keeps_its_escape", OutputFormat::kGithub, Warned("x"), "a\\\xFF.CBL",
                 "::warning title=keyword-case,file=a\\\\\\xFF.CBL,line=7,col=1::x\n"}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// A macro rather than a constant, so that the compiler joins it with the literals beside it in a
// row. It stops just before the URI: the row supplies the quoted URI, a uriBaseId if the path is
// relative, and the brace that closes artifactLocation.
#define SARIF_MISSING_HEAD                                                                                \
    ",{\"ruleId\":\"missing\",\"ruleIndex\":0,\"level\":\"error\",\"message\":{\"text\":\"cb TAXTABLE: not " \
    "found (10 candidates tried)\"},\"locations\":[{\"physicalLocation\":{\"artifactLocation\":{\"uri\":"
#define SARIF_MISSING_TAIL ",\"region\":{\"startLine\":3,\"startColumn\":2}}}]}\n"

// Each result behind its comma; relative files against the working
// folder's base, absolute ones as file URIs, every byte but the unreserved
// ones and the separators percent-encoded.
INSTANTIATE_TEST_SUITE_P(
    Sarif, Forms,
    testing::Values(
        FormCase{"relative", OutputFormat::kSarif, Missing(), "src\\PAY.CBL",
                 SARIF_MISSING_HEAD "\"src/PAY.CBL\",\"uriBaseId\":\"WORKDIR\"}" SARIF_MISSING_TAIL},
        FormCase{"encoded", OutputFormat::kSarif, Missing(), "a b/%/\xE3\x82\xBD/\xFF#.CBL",
                 SARIF_MISSING_HEAD "\"a%20b/%25/%E3%82%BD/%FF%23.CBL\",\"uriBaseId\":\"WORKDIR\"}" SARIF_MISSING_TAIL},
        FormCase{"absolute", OutputFormat::kSarif, Missing(), "/w/src/PAY.CBL",
                 SARIF_MISSING_HEAD "\"file:///w/src/PAY.CBL\"}" SARIF_MISSING_TAIL},
        FormCase{"drive", OutputFormat::kSarif, Missing(), "C:\\w\\PAY.CBL",
                 SARIF_MISSING_HEAD "\"file:///C:/w/PAY.CBL\"}" SARIF_MISSING_TAIL},
        FormCase{"share", OutputFormat::kSarif, Missing(), "\\\\srv\\s\\PAY.CBL",
                 SARIF_MISSING_HEAD "\"file://srv/s/PAY.CBL\"}" SARIF_MISSING_TAIL},
        FormCase{"warning_and_found_note", OutputFormat::kSarif, FoundWithWarning(), kFile,
                 ",{\"ruleId\":\"found\",\"ruleIndex\":2,\"level\":\"note\",\"message\":{\"text\":\"copy DATEWORK: "
                 ".\\\\COPY\\\\DATEWORK.CBL -> src/COPY/DATEWORK.CBL\"},\"locations\":[{\"physicalLocation\":{"
                 "\"artifactLocation\":{\"uri\":\"src/PAY.CBL\",\"uriBaseId\":\"WORKDIR\"},\"region\":{\"startLine\":12,"
                 "\"startColumn\":8}}}]}\n"
                 ",{\"ruleId\":\"second-copy\",\"ruleIndex\":6,\"level\":\"warning\",\"message\":{\"text\":\"only the "
                 "first COPY opens\"},\"locations\":[{\"physicalLocation\":{\"artifactLocation\":{\"uri\":\"src/"
                 "PAY.CBL\",\"uriBaseId\":\"WORKDIR\"},\"region\":{\"startLine\":12,\"startColumn\":8}}}]}\n"}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

ReportForm SarifForm(std::string workingFolder) {
    ReportForm form;
    form.format = OutputFormat::kSarif;
    form.workingFolder = std::move(workingFolder);
    // A made-up version, which OneDocumentAroundTheResults looks for in the document's head.
    form.toolVersion = "9.8.7";
    return form;
}

// The base of the relative URIs, a folder's URI ending in '/'.
TEST(SarifStream, WorkingFolderIsTheBase) {
    // The first pair names its type so that the list has one; the bare braces after it convert to
    // it. The folders "/" and "C:\" already end in a separator and must not gain a second slash.
    for (const auto& [folder, uri] : {std::pair<std::string, std::string>{"/w", "file:///w/"},
                                      {"/", "file:///"},
                                      {"C:\\w x", "file:///C:/w%20x/"},
                                      {"C:\\", "file:///C:/"}}) {
        const ReportForm form = SarifForm(folder);
        const std::string start = ReportStream(form).Start();
        EXPECT_NE(start.find("\"originalUriBaseIds\":{\"WORKDIR\":{\"uri\":\"" + uri + "\"}}"), std::string::npos)
            << folder << ": " << start;
    }
}

// One document: the first result loses its comma, the notes of the run
// are the invocation's notifications, a run with an unreadable file did
// not succeed.
TEST(SarifStream, OneDocumentAroundTheResults) {
    const ReportForm form = SarifForm("/w");
    // One stream serves the whole document, since it remembers between calls whether a result has
    // been written and which notes have come in.
    ReportStream stream(form);
    std::string first;
    AppendResult(form, kFile, Missing(), first);
    std::string second;
    AppendResult(form, kFile, Unknown(), second);
    std::string document = stream.Start();
    EXPECT_NE(document.find("\"name\":\"kardo-check\",\"version\":\"9.8.7\",\"rules\":[{\"id\":\"missing\""),
              std::string::npos);
    // Tells a SARIF reader that startColumn counts code points, so a character outside the basic
    // plane is one column and not two UTF-16 units.
    EXPECT_NE(document.find("\"columnKind\":\"unicodeCodePoints\""), std::string::npos);
    // An empty piece must not count as the first result. If it did, the next piece would keep its
    // comma and the array would open with one.
    document += stream.Results("");
    document += stream.Results(first);
    document += stream.Results(second);
    // Adds nothing to the document yet; the text comes out in End, with its quotes escaped for
    // JSON.
    stream.Note("a.CBL: skipped: \"binary\"");
    RunTally tally;
    // The tally alone carries the failure: the missing reference above is not counted in it.
    tally.unreadable = 1;
    document += stream.End(tally);
    // substr(1) takes off the comma the first result was written with, while the second keeps its
    // own as the separator.
    EXPECT_NE(document.find("\"results\":[\n" + first.substr(1) + second + "],"), std::string::npos) << document;
    // The invocation follows the results, as its notes and outcome are known only at the end. The
    // brackets after the note close the notifications, the invocation, its array, the run, the
    // runs and the document.
    EXPECT_NE(document.find("\"invocations\":[{\"executionSuccessful\":false,\"toolExecutionNotifications\":["
                            "{\"level\":\"note\",\"message\":{\"text\":\"a.CBL: skipped: \\\"binary\\\"\"}}]}]}]}\n"),
              std::string::npos)
        << document;
    // A fresh stream and an empty tally, so neither the note nor the unreadable file above has a
    // part in this outcome.
    EXPECT_NE(ReportStream(form).End(RunTally()).find("\"executionSuccessful\":true,"), std::string::npos);
}

// Every rule once, in the order of the ids, with its default level.
TEST(SarifStream, RulesInTheOrderOfTheirIndex) {
    const std::string start = ReportStream(SarifForm("/w")).Start();
    // Carries the search forward: each id is looked for from where the previous one was found, so
    // a rule out of order is not found.
    std::size_t at = 0;
    // A result's ruleIndex points into this order, as in the rows above: missing is 0, found 2 and
    // second-copy 6. The cast needs the values of Finding to run from 0 without gaps.
    for (int i = 0; i < kFindingCount; ++i) {
        const Finding finding = static_cast<Finding>(i);
        at = start.find(std::string("{\"id\":\"") + FindingId(finding) + "\"", at);
        // Stops the test here, because the later searches would start from a position that does
        // not exist.
        ASSERT_NE(at, std::string::npos) << FindingId(finding);
        const std::string level = std::string("\"defaultConfiguration\":{\"level\":\"") +
                                  SeverityWord(FindingSeverity(finding)) + "\"}}";
        // Comparing positions ties the level to this rule: the first configuration after the id
        // must be the one with the expected level. A plain search could be met by a later rule of
        // the same level.
        EXPECT_EQ(start.find(level, at), start.find("\"defaultConfiguration\"", at)) << FindingId(finding);
    }
}

}  // namespace

// kardo-check itself on a small tree in a temporary folder, natively and as
// kardo-check.exe under Wine, with the same expectations: a default run
// leaves the noise lines out and counts them, --keep-noise lists them with
// the answers the command gives for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check_test_tree.h"
#include "program_run.h"

using kardo_check_test::ProgramRun;
using kardo_check_test::RunProgram;
using kardo_check_test::TestTree;

namespace {

// One line of each kind of noise, between a found and a missing reference.
constexpr char kProgram[] =
    "       IDENTIFICATION DIVISION.\r\n"
    "      *COPY DFHBMSCA.\r\n"
    "           *> COPY OLDREC.\r\n"
    "           DISPLAY \"COPY THAT\".\r\n"
    "           05 PRINT-COPY PIC 9.\r\n"
    "           CALL 'CBLTDLI' USING IO-PCB ALT-PCB.\r\n"
    "           COPY CUSTREC.\r\n"
    "           COPY NOWHERE.\r\n";

// The output as the native program writes it; the Windows one names the
// files it reached with its own separator, the only difference.
std::string Shown(std::string text) {
    for (char& c : text) {
        if (c == '/') c = static_cast<char>(std::filesystem::path::preferred_separator);
    }
    return text;
}

// In a JSON string a backslash is doubled.
std::string ShownInJson(const std::string& text) {
    std::string out;
    for (const char c : Shown(text)) {
        out += c;
        if (c == '\\') out += c;
    }
    return out;
}

const std::string kFound =
    Shown("src/MAIN.CBL(7): note: copy CUSTREC: ") + ".\\\\CUSTREC.CBL -> " + Shown("src/CUSTREC.CBL [found]\n");
const std::string kMissing = Shown("src/MAIN.CBL(8): error: copy NOWHERE: not found (10 candidates tried) [missing]\n");

class KardoCheckNoise : public testing::Test {
protected:
    void SetUp() override {
        tree_.File("src/MAIN.CBL", kProgram);
        tree_.File("src/CUSTREC.CBL", "       01 R PIC X.\r\n");
        tree_.Folder("scratch");
    }

    ProgramRun Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--lang", "en", "--defaults"});
        arguments.push_back("src");
        return RunProgram(KARDO_CHECK_PROGRAM, arguments, tree_.Root(), tree_.Path("scratch"));
    }

    TestTree tree_;
};

// The summary up to its time, which differs from run to run.
std::string SummaryUpToTime(const std::string& error) { return error.substr(0, error.rfind("; ") + 2); }

TEST_F(KardoCheckNoise, DefaultRunLeavesNoiseOutAndCountsIt) {
    const ProgramRun run = Run({"--found"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, kFound + kMissing);
    EXPECT_EQ(SummaryUpToTime(run.error),
              "kardo-check: 2 files, 2 reference lines: 1 found, 1 missing, 0 unknown; 5 noise lines left out "
              "(--keep-noise checks them); 0 warnings; 0 unreadable; 0 skipped; ");
    // Without --found, the problems alone.
    EXPECT_EQ(Run({}).output, kMissing);

    // TSV and JSON carry nothing for the lines left out.
    EXPECT_EQ(Run({"--format", "tsv"}).output, Shown("src/MAIN.CBL\t7\tcopy\tCUSTREC\t") + ".\\\\CUSTREC.CBL\n" +
                                                  Shown("src/MAIN.CBL\t8\tcopy\tNOWHERE\t-\n"));
    const std::string json = Run({"--format", "json"}).output;
    EXPECT_EQ(json.find("\"noise\""), std::string::npos) << json;
    EXPECT_NE(json.find("{\"type\":\"reference\",\"file\":\"" + ShownInJson("src/MAIN.CBL") + "\",\"line\":8,"), std::string::npos) << json;
    EXPECT_EQ(json.find("\"line\":2,"), std::string::npos) << json;
}

TEST_F(KardoCheckNoise, KeepNoiseListsThemWithTheCommandsAnswers) {
    const ProgramRun run = Run({"--keep-noise", "--found"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, Shown("src/MAIN.CBL(2): error: copy DFHBMSCA: not found (10 candidates tried) [missing]\n"
                                "src/MAIN.CBL(3): error: copy OLDREC: not found (10 candidates tried) [missing]\n"
                                "src/MAIN.CBL(4): error: copy THAT: not found (10 candidates tried) [missing]\n"
                                "src/MAIN.CBL(5): error: copy PIC: not found (10 candidates tried) [missing]\n"
                                "src/MAIN.CBL(6): error: cb ALT-PCB: not found (10 candidates tried) [missing]\n") +
                              kFound + kMissing);
    EXPECT_EQ(SummaryUpToTime(run.error),
              "kardo-check: 2 files, 7 reference lines: 1 found, 6 missing, 0 unknown; 0 warnings; 0 unreadable; 0 skipped; ");

    // JSON names the reason on each noise line, and on no other.
    const std::string json = Run({"--keep-noise", "--format", "json"}).output;
    const char* const reasons[] = {"comment-line", "floating-comment", "literal", "word-end", "word-end"};
    std::size_t at = 0;
    for (const char* reason : reasons) {
        const std::string field = std::string("\"tried\":10,\"noise\":\"") + reason + "\",";
        at = json.find(field, at);
        ASSERT_NE(at, std::string::npos) << reason << " in " << json;
        at += field.size();
    }
    EXPECT_EQ(json.find("\"noise\"", at), std::string::npos) << json;
}

TEST_F(KardoCheckNoise, OnlyChoosesTheKindsFirst) {
    // CB alone: the IO-PCB line is the one noise line, the COPY lines nothing.
    const ProgramRun run = Run({"--only", "cb"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(SummaryUpToTime(run.error),
              "kardo-check: 2 files, 0 reference lines: 0 found, 0 missing, 0 unknown; 1 noise line left out "
              "(--keep-noise checks them); 0 warnings; 0 unreadable; 0 skipped; ");
}

}  // namespace

// kardo-check itself on a small tree, natively and as kardo-check.exe under
// Wine, with the same expectations: --ignore passes a missing system
// copybook (DFHAID, SQLCA) and leaves a found one found; --exclude leaves a
// folder and a file out of the walk, but never a path given.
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

constexpr char kCopybook[] = "       01 R PIC X.\r\n";

// The output as the native program writes it; the Windows one names the
// files it reached with its own separator, the only difference.
std::string Shown(std::string text) {
    for (char& c : text) {
        if (c == '/') c = static_cast<char>(std::filesystem::path::preferred_separator);
    }
    return text;
}

const std::string kCustrecFound =
    Shown("src/MAIN.CBL(3): note: copy CUSTREC: ") + ".\\\\CUSTREC.CBL -> " + Shown("src/CUSTREC.CBL [found]\n");
const std::string kDfhaidFound =
    Shown("src/cics/PROG.CBL(1): note: copy DFHAID: ") + ".\\\\DFHAID.CBL -> " + Shown("src/cics/DFHAID.CBL [found]\n");
const std::string kDfhaidMissing =
    Shown("src/MAIN.CBL(1): error: copy DFHAID: not found (10 candidates tried) [missing]\n");
const std::string kSqlcaMissing = Shown("src/MAIN.CBL(2): error: copy SQLCA: not found (10 candidates tried) [missing]\n");
const std::string kGoneMissing = Shown("src/SCRATCH.CBL(1): error: copy GONE: not found (10 candidates tried) [missing]\n");
const std::string kOldMissing = Shown("src/old/OLD.CBL(1): error: copy NOWHERE: not found (10 candidates tried) [missing]\n");

// The summary up to its time, which differs from run to run.
std::string SummaryUpToTime(const std::string& error) { return error.substr(0, error.rfind("; ") + 2); }

class KardoCheckIgnore : public testing::Test {
protected:
    void SetUp() override {
        tree_.File("src/MAIN.CBL", "           COPY DFHAID.\r\n           COPY SQLCA.\r\n           COPY CUSTREC.\r\n");
        tree_.File("src/CUSTREC.CBL", kCopybook);
        // A program whose own folder holds a DFHAID: found, ignored or not.
        tree_.File("src/cics/PROG.CBL", "           COPY DFHAID.\r\n");
        tree_.File("src/cics/DFHAID.CBL", kCopybook);
        tree_.File("src/old/OLD.CBL", "           COPY NOWHERE.\r\n");
        tree_.File("src/SCRATCH.CBL", "           COPY GONE.\r\n");
        tree_.Folder("scratch");
    }

    ProgramRun Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--lang", "en", "--defaults"});
        return RunProgram(KARDO_CHECK_PROGRAM, arguments, tree_.Root(), tree_.Path("scratch"));
    }

    TestTree tree_;
};

const std::vector<std::string> kExcludes = {"--exclude", "OLD", "--exclude", "scratch.cbl"};

std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST_F(KardoCheckIgnore, IgnoredSystemCopybooksPassAndAFoundOneStaysFound) {
    const ProgramRun run = Run(With(kExcludes, {"--ignore", "dfh*", "--ignore", "SQLCA", "--found", "src"}));
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.output, kCustrecFound + kDfhaidFound);
    EXPECT_EQ(SummaryUpToTime(run.error),
              "kardo-check: 4 files, 4 reference lines: 2 found, 0 missing, 0 unknown; 2 ignored; 0 warnings; "
              "0 unreadable; 0 skipped; ");

    // Without --ignore the same run fails on them.
    const ProgramRun plain = Run(With(kExcludes, {"src"}));
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_EQ(plain.output, kDfhaidMissing + kSqlcaMissing);

    // One pattern: SQLCA alone is still a problem.
    const ProgramRun one = Run(With(kExcludes, {"--ignore", "DFH*", "src"}));
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_EQ(one.output, kSqlcaMissing);
}

TEST_F(KardoCheckIgnore, JsonKeepsTheStatusAndSaysIgnored) {
    const std::string json = Run(With(kExcludes, {"--ignore", "DFH*", "--format", "json", "src"})).output;
    EXPECT_NE(json.find("\"line\":1,\"column\":12,\"keyword\":\"copy\",\"name\":\"DFHAID\",\"candidate\":null,"
                        "\"resolved\":null,\"status\":\"missing\",\"ignored\":true,"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"name\":\"SQLCA\",\"candidate\":null,\"resolved\":null,\"status\":\"missing\",\"tried\""),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"status\":\"found\",\"tried\":1,"), std::string::npos) << json;
    EXPECT_NE(json.find(",\"disabled\":0,\"ignored\":1,"), std::string::npos) << json;
}

TEST_F(KardoCheckIgnore, ExcludeLeavesOutAFolderAndAFileButNotAPathGiven) {
    const std::vector<std::string> ignores = {"--ignore", "DFH*", "--ignore", "SQLCA"};
    const ProgramRun all = Run(With(ignores, {"src"}));
    EXPECT_EQ(all.exitCode, 1);
    EXPECT_EQ(all.output, kGoneMissing + kOldMissing);

    const ProgramRun folder = Run(With(ignores, {"--exclude", "OLD", "src"}));
    EXPECT_EQ(folder.output, kGoneMissing);
    const ProgramRun file = Run(With(ignores, {"--exclude", "scratch.cbl", "src"}));
    EXPECT_EQ(file.output, kOldMissing);

    // Named on the command line: read, whatever --exclude says (and named
    // as given, so with the platform's separator here).
    const ProgramRun given = Run(With(kExcludes, {Shown("src/old"), Shown("src/SCRATCH.CBL")}));
    EXPECT_EQ(given.exitCode, 1);
    EXPECT_EQ(given.output, kOldMissing + kGoneMissing);
}

}  // namespace

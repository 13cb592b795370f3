// kardo-check itself, natively and as kardo-check.exe under Wine, on the
// lines where its advice and its answers depend on more than the line: an
// advice applied with --setting opens the file the line names, and a
// document folder the command cannot make current leaves relative answers
// unknown.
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

// Only for paths the program builds with the platform's separator. Candidates such as
// ".\\GC51CALYEAR.COB" keep their backslashes on both platforms and are joined on outside this
// call.
std::string Shown(std::string text) {
    for (char& c : text) {
        if (c == '/') c = static_cast<char>(std::filesystem::path::preferred_separator);
    }
    return text;
}

class KardoCheckAdvice : public testing::Test {
protected:
    void SetUp() override { tree_.Folder("scratch"); }

    // The fixed options go in front and the path goes last, so a test passes only what it varies.
    // --defaults keeps the settings the same from one machine to the next.
    ProgramRun Run(std::vector<std::string> arguments, const std::string& path) {
        arguments.insert(arguments.begin(), {"--lang", "en", "--defaults"});
        arguments.push_back(path);
        return RunProgram(KARDO_CHECK_PROGRAM, arguments, tree_.Root(), tree_.Path("scratch"));
    }

    TestTree tree_;
};

// Each FtypeN=VALUE between "set " and " (" of the advice, as --setting.
std::vector<std::string> AdvisedSettings(const std::string& output) {
    std::vector<std::string> settings;
    // Output without advice gives an empty list, which the caller's comparison then reports along
    // with the output.
    const std::size_t from = output.find(": set Ftype");
    if (from == std::string::npos) return settings;
    // The 6 skips ": set ", leaving the text at the first Ftype. The space added at the end closes
    // the last assignment, which the loop would otherwise miss: ": set Ftype2=.CPY Ftype3=.COB ("
    // becomes "Ftype2=.CPY Ftype3=.COB ", which gives two settings.
    const std::string assignments = output.substr(from + 6, output.find(" (", from) - from - 6) + " ";
    for (std::size_t at = 0, end; (end = assignments.find(' ', at)) != std::string::npos; at = end + 1) {
        settings.push_back("--setting");
        settings.push_back(assignments.substr(at, end - at));
    }
    return settings;
}

// A program and a copybook share one base name, and under the defaults the .COB is reached first
// although the line names the .CPY. Both runs exit with 0, since a file is found each time, so the
// difference shows only in which file the output names.
TEST_F(KardoCheckAdvice, AdvisedSettingOpensTheCopybook) {
    tree_.File("src/MAIN.CBL", "       COPY \"GC51CALYEAR.CPY\".\r\n");
    tree_.File("src/GC51CALYEAR.COB", "       PROGRAM-ID. GC51CALYEAR.\r\n");
    tree_.File("src/GC51CALYEAR.CPY", "       01 CAL-YEAR PIC 9(4).\r\n");
    const ProgramRun before = Run({"--found"}, "src");
    EXPECT_EQ(before.exitCode, 0) << before.error;
    EXPECT_NE(before.output.find(Shown("src/MAIN.CBL(1): note: copy GC51CALYEAR: ") + ".\\\\GC51CALYEAR.COB"),
              std::string::npos)
        << before.output;
    const std::vector<std::string> advised = AdvisedSettings(before.output);
    // The advice has to put .CPY ahead of .COB by setting both entries. The pairs are passed back
    // unchanged in the second run.
    EXPECT_EQ(advised, (std::vector<std::string>{"--setting", "Ftype2=.CPY", "--setting", "Ftype3=.COB"}))
        << before.output;

    std::vector<std::string> afterArguments = advised;
    afterArguments.push_back("--found");
    const ProgramRun after = Run(afterArguments, "src");
    EXPECT_EQ(after.exitCode, 0) << after.error;
    // The whole output is compared, so a repeated advice after the settings are applied would fail
    // here too.
    EXPECT_EQ(after.output, Shown("src/MAIN.CBL(1): note: copy GC51CALYEAR: ") + ".\\\\GC51CALYEAR.CPY -> " +
                                Shown("src/GC51CALYEAR.CPY [found]\n"));
}

// C1.CBL lies right beside the program, yet the answer must be unknown rather than found, with
// exit status 1. The note on standard error is expected at offset 13, just past "kardo-check: ",
// which makes it the first thing written there.
TEST_F(KardoCheckAdvice, FolderWithoutCodePage932PathIsUnknown) {
    // The name is spelled as UTF-8 bytes. The escape ends at the 'o' because that is no hex digit;
    // a letter from a to f there would be taken into it.
    const std::string folder = "n\xC3\xA3o iniciados";  // não iniciados
    tree_.File(folder + "/P.CBL", "       COPY C1.\r\n");
    tree_.File(folder + "/C1.CBL", "       01 R PIC X.\r\n");
    const ProgramRun run = Run({}, folder);
    EXPECT_EQ(run.exitCode, 1) << run.error;
    EXPECT_EQ(run.output, Shown(folder + "/P.CBL(1): warning: copy C1: the document's folder cannot be written in "
                                         "code page 932, in which the editor hands its path to the command, so the "
                                         "command cannot make it current and a relative candidate depends on the "
                                         "editor's current folder [unknown]\n"));
    // One note for the document, beside the line.
    EXPECT_EQ(run.error.find(Shown(folder + "/P.CBL: the document's folder cannot be written")), 13u) << run.error;
    // The line counts as unknown only, and not as missing as well.
    EXPECT_NE(run.error.find("0 found, 0 missing, 1 unknown"), std::string::npos) << run.error;
}

}  // namespace

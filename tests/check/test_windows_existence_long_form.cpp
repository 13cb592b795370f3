// Existence from a document's folder in Windows' \\?\ form, under Wine on
// real files: the candidate is found as from the same folder without it,
// "." and doubled separators too, and past MAX_PATH.
#include <gtest/gtest.h>

#include <string>

#include "check/windows/file_existence_win.h"
#include "check_test_tree.h"

using namespace kardo_check;
using kardo_check_test::TestTree;

namespace {

TEST(WindowsExistenceLongForm, FindsTheCandidateBesideTheDocument) {
    TestTree tree;
    std::string deep = "doc";
    while (deep.size() < 300) deep += "\\abcdefghijklmnopqrstuvwxyz";
    for (const std::string& folder : {std::string("doc"), deep}) {
        SCOPED_TRACE(folder);
        tree.File(folder + "\\B.CBL");
        const std::string longForm = "\\\\?\\" + std::filesystem::path(tree.Path(folder)).make_preferred().u8string();
        for (const char* candidate : {"B.CBL", ".\\\\B.CBL", ".\\B.CBL"}) {
            SCOPED_TRACE(candidate);
            WindowsFileExistence existence;
            const Resolution resolution = existence.Resolve(longForm, candidate);
            EXPECT_EQ(resolution.existence, Existence::kExists);
            EXPECT_EQ(resolution.resolvedPath, longForm.substr(4) + "\\B.CBL");
        }
    }
}

}  // namespace

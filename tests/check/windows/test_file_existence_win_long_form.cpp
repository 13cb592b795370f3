// Existence from a document's folder in Windows' \\?\ form, under Wine on
// real files: the candidate is found as from the same folder without it,
// "." and doubled separators too, and past MAX_PATH.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/windows/file_existence_win.h"
#include "check_test_tree.h"

using namespace kardo_check;
using kardo_check_test::TestTree;

namespace {

std::string LongForm(const std::filesystem::path& path) {
    return "\\\\?\\" + std::filesystem::path(path).make_preferred().u8string();
}

// The tree's own removal stops at MAX_PATH: what is made past it goes first,
// deepest first, in the \\?\ form.
class MadeDeep {
public:
    ~MadeDeep() {
        for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
            const std::wstring path = std::filesystem::u8path(made->first).wstring();
            if (made->second) {
                RemoveDirectoryW(path.c_str());
            } else {
                DeleteFileW(path.c_str());
            }
        }
    }
    void Folder(const std::filesystem::path& path) { made_.emplace_back(LongForm(path), true); }
    void File(const std::filesystem::path& path) { made_.emplace_back(LongForm(path), false); }

private:
    std::vector<std::pair<std::string, bool>> made_;  // path, is a folder
};

TEST(WindowsExistenceLongForm, FindsTheCandidateBesideTheDocument) {
    TestTree tree;
    MadeDeep deepParts;
    std::string deep = "doc";
    while (deep.size() < 300) {
        deep += "\\abcdefghijklmnopqrstuvwxyz";
        deepParts.Folder(tree.Path(deep));
    }
    for (const std::string& folder : {std::string("doc"), deep}) {
        SCOPED_TRACE(folder);
        tree.File(folder + "\\B.CBL");
        deepParts.File(tree.Path(folder + "\\B.CBL"));
        const std::string longForm = LongForm(tree.Path(folder));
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

// Existence as the command decides it, under Wine on real files: relative
// to the document's folder, `\name` from its drive's root, `X:name` on its
// drive, a folder is no file, a trail byte 0x5C is no separator, and the
// process's current folder never moves.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "check/windows/file_existence_win.h"
#include "check_test_tree.h"

using namespace kardo_check;
using kardo_check_test::TestTree;

namespace {

std::wstring CurrentFolder() {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, buffer);
    return std::wstring(buffer, length);
}

class WindowsExistence : public testing::Test {
protected:
    void SetUp() override {
        tree_.File("doc/PROG.CBL");
        tree_.File("doc/\xE3\x82\xBD.CBL");  // ソ.CBL (83 5C)
        tree_.File("COPY/X.CBL");
        tree_.Folder("doc/FOLDER.CBL");
        folder_ = tree_.Utf8("doc");
        // The document's folder without its drive, as `\name` reaches it.
        const std::string full = std::filesystem::absolute(tree_.Path("doc")).u8string();
        ASSERT_GE(full.size(), 3u);
        ASSERT_EQ(full[1], ':');
        drive_ = full.substr(0, 2);
        fromRoot_ = full.substr(2);
    }


    TestTree tree_;
    std::string folder_;
    std::string drive_;
    std::string fromRoot_;
};

TEST_F(WindowsExistence, OpensTheCandidateFromTheDocumentsFolder) {
    const std::wstring before = CurrentFolder();
    WindowsFileExistence existence;
    struct Case {
        std::string candidate;
        const char* file;  // nullptr: missing
    };
    const Case cases[] = {
        {".\\\\PROG.CBL", "doc/PROG.CBL"},
        {"prog.cbl", "doc/PROG.CBL"},
        {"..\\COPY\\X.CBL", "COPY/X.CBL"},
        {"../copy/x.cbl", "COPY/X.CBL"},
        {"..\\doc\\.\\PROG.CBL", "doc/PROG.CBL"},
        {".\\\x83\x5C.CBL", "doc/\xE3\x82\xBD.CBL"},  // ソ: 5C is its trail byte
        {fromRoot_ + "\\PROG.CBL", "doc/PROG.CBL"},
        {drive_ + "PROG.CBL", "doc/PROG.CBL"},
        {drive_ + fromRoot_ + "\\..\\COPY\\X.CBL", "COPY/X.CBL"},
        {".\\FOLDER.CBL", nullptr},
        {".\\NONE.CBL", nullptr},
        {".\\COPY\\X.CBL", nullptr},
        {"\x83\x5C\\.CBL", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.candidate);
        const Resolution resolution = existence.Resolve(folder_, c.candidate);
        if (c.file == nullptr) {
            EXPECT_EQ(resolution.existence, Existence::kMissing);
            EXPECT_TRUE(resolution.resolvedPath.empty());
            continue;
        }
        ASSERT_EQ(resolution.existence, Existence::kExists);
        EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::u8path(resolution.resolvedPath), tree_.Path(c.file)))
            << resolution.resolvedPath;
    }
    EXPECT_EQ(CurrentFolder(), before);
}

// A document folder given relative to the run's current folder stays so,
// however many documents came before.
TEST_F(WindowsExistence, RelativeDocumentFoldersFromTheRunsFolder) {
    const std::wstring before = CurrentFolder();
    ASSERT_TRUE(SetCurrentDirectoryW(tree_.Root().c_str()));
    WindowsFileExistence existence;
    EXPECT_EQ(existence.Resolve("doc", ".\\PROG.CBL").existence, Existence::kExists);
    EXPECT_EQ(existence.Resolve("COPY", ".\\X.CBL").existence, Existence::kExists);
    EXPECT_EQ(existence.Resolve("doc", "..\\COPY\\X.CBL").existence, Existence::kExists);
    EXPECT_EQ(existence.Resolve(".", "doc\\PROG.CBL").existence, Existence::kExists);
    EXPECT_EQ(existence.Resolve("doc", "doc\\PROG.CBL").existence, Existence::kMissing);
    SetCurrentDirectoryW(before.c_str());
}

}  // namespace

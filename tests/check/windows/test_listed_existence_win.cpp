// The listing-based existence against the open-based one, under Wine on a
// real tree of the names where Windows' lookup is not a plain comparison:
// case (ASCII and beyond), short names, trailing dots and blanks, devices,
// folders, `..`, Shift-JIS, a file that is there but does not open. For
// every candidate both give the same Resolution.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "check/windows/file_existence_win.h"
#include "check/windows/listed_existence_win.h"
#include "check_test_tree.h"
#include "hex_text.h"

using namespace kardo_check;
using kardo_check_test::TestTree;

namespace {

enum class Expected { kExists, kMissing, kEither };  // kEither: where Wine and Windows may differ

struct Row {
    const char* name;
    std::string candidate;  // cp932
    Expected expected;
};

std::string AsciiLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A file held open without sharing: every other open of it fails.
class LockedFile {
public:
    explicit LockedFile(const std::filesystem::path& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~LockedFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    bool Locked() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

void ExpectSameResolution(WindowsFileExistence& opened, ListedFileExistence& listed, const std::string& folder,
                          const Row& row) {
    SCOPED_TRACE(std::string(row.name) + ": " + check_test::Hex(row.candidate));
    const Resolution byOpen = opened.Resolve(folder, row.candidate);
    const Resolution byListing = listed.Resolve(folder, row.candidate);
    EXPECT_EQ(byListing.existence, byOpen.existence);
    EXPECT_EQ(byListing.resolvedPath, byOpen.resolvedPath);
    if (row.expected != Expected::kEither) {
        EXPECT_EQ(byOpen.existence, row.expected == Expected::kExists ? Existence::kExists : Existence::kMissing);
    }
}

class ListedExistence : public testing::Test {
protected:
    void SetUp() override {
        tree_.File("doc/PROG.CBL");
        tree_.File("doc/LONG_PROGRAM_NAME.CBL");
        tree_.File("doc/\xEF\xBC\xA1\xEF\xBC\xA2.CBL");  // ＡＢ.CBL
        tree_.File("doc/\xCE\x91.CBL");                  // Α.CBL (Greek capital alpha)
        tree_.File("doc/\xE3\x82\xBD.CBL");              // ソ.CBL (83 5C)
        tree_.File("doc/LOCKED.CBL");
        tree_.Folder("doc/FOLDER.CBL");
        tree_.File("COPY/X.CBL");
        folder_ = tree_.Utf8("doc");
        const std::string full = std::filesystem::absolute(tree_.Path("doc")).u8string();
        ASSERT_GE(full.size(), 3u);
        ASSERT_EQ(full[1], ':');
        drive_ = full.substr(0, 2);
        fromRoot_ = full.substr(2);

        wchar_t shortPath[MAX_PATH];
        const DWORD length = GetShortPathNameW(tree_.Path("doc/LONG_PROGRAM_NAME.CBL").c_str(), shortPath, MAX_PATH);
        ASSERT_GT(length, 0u);
        ASSERT_LT(length, static_cast<DWORD>(MAX_PATH));
        shortName_ = std::filesystem::path(shortPath).filename().u8string();
        ASSERT_NE(shortName_, "LONG_PROGRAM_NAME.CBL");
    }

    TestTree tree_;
    std::string folder_;
    std::string drive_;
    std::string fromRoot_;
    std::string shortName_;
};

TEST_F(ListedExistence, GivesTheOpensAnswerForEveryKindOfName) {
    const LockedFile locked(tree_.Path("doc/LOCKED.CBL"));
    ASSERT_TRUE(locked.Locked());
    const Row rows[] = {
        {"exact case", "PROG.CBL", Expected::kExists},
        {"other case", "prog.Cbl", Expected::kExists},
        {"doubled separator of the default directory", ".\\\\PROG.CBL", Expected::kExists},
        {"long name", "long_program_name.cbl", Expected::kExists},
        {"short name", shortName_, Expected::kExists},
        {"short name, other case", AsciiLower(shortName_), Expected::kExists},
        {"trailing dot", "PROG.CBL.", Expected::kExists},
        {"trailing blank", "PROG.CBL ", Expected::kExists},
        {"trailing dots and blanks", "prog.cbl. .", Expected::kExists},
        {"missing, trailing dot", "NONE.CBL.", Expected::kMissing},
        {"fullwidth, other case", "\x82\x81\x82\x82.CBL", Expected::kExists},  // ａｂ.CBL
        {"Greek, other case", "\x83\xBF.cbl", Expected::kExists},              // α.cbl
        {"trail byte 5C", ".\\\x83\x5C.CBL", Expected::kExists},               // ソ.CBL
        {"trail byte 5C is no separator", "\x83\x5C\\.CBL", Expected::kMissing},
        {"CON", "CON", Expected::kEither},
        {"NUL.CBL", "NUL.CBL", Expected::kEither},
        {"AUX", "AUX", Expected::kEither},
        {"con.cbl", "con.cbl", Expected::kEither},
        {"COM1.CBL", "COM1.CBL", Expected::kEither},
        {"NUL with blank", "NUL .CBL", Expected::kEither},
        {"a folder named like a candidate", "FOLDER.CBL", Expected::kMissing},
        {"a folder, trailing dot", "folder.cbl.", Expected::kMissing},
        {"through ..", "..\\COPY\\X.CBL", Expected::kExists},
        {"through .., other case", "../copy/x.cbl", Expected::kExists},
        {"through .., missing", "..\\COPY\\NONE.CBL", Expected::kMissing},
        {"a folder that is not there", "..\\NOFOLDER\\X.CBL", Expected::kMissing},
        {"two folders that are not there", "..\\NO\\NO\\X.CBL", Expected::kMissing},
        {"a folder that is a file", "PROG.CBL\\X.CBL", Expected::kMissing},
        {"a folder with a trailing dot", "..\\COPY.\\X.CBL", Expected::kEither},
        {"missing", "NONE.CBL", Expected::kMissing},
        {"only an extension", ".\\\\.CBL", Expected::kMissing},
        {"no name", "", Expected::kMissing},
        {"listed, does not open (sharing)", "LOCKED.CBL", Expected::kMissing},
        {"wildcard ?", "PRO?.CBL", Expected::kMissing},
        {"wildcard *", "*.CBL", Expected::kMissing},
        {"stream", "PROG.CBL::$DATA", Expected::kEither},
        {"from the drive's root", fromRoot_ + "\\PROG.CBL", Expected::kExists},
        {"from the drive's root, not there", "\\KARDO_NO_SUCH_FOLDER\\X.CBL", Expected::kMissing},
        {"drive relative", drive_ + "prog.cbl", Expected::kExists},
        {"absolute, missing", drive_ + fromRoot_ + "\\NONE.CBL", Expected::kMissing},
    };
    WindowsFileExistence opened;
    ListedFileExistence listed;
    for (const Row& row : rows) ExpectSameResolution(opened, listed, folder_, row);
}

// Each full path is opened once, whatever the candidate that reached it,
// and its answer kept (the run does not change the tree): a file locked
// after its first open is still found, as a fresh existence would not.
TEST_F(ListedExistence, OpensEachFullPathOnce) {
    tree_.File("COPY/PROG.CBL");
    const std::string copy = tree_.Utf8("COPY");
    WindowsFileExistence opened;
    ListedFileExistence listed;
    const struct {
        const std::string& folder;
        Row row;
    } cases[] = {
        {folder_, {"PROG.CBL from doc", "PROG.CBL", Expected::kExists}},
        {copy, {"PROG.CBL from COPY", "PROG.CBL", Expected::kExists}},
        {folder_, {"COPY's from doc", "..\\COPY\\PROG.CBL", Expected::kExists}},
        {copy, {"doc's from COPY, other case", "..\\doc\\prog.cbl", Expected::kExists}},
        {folder_, {"PROG.CBL from doc again", "PROG.CBL", Expected::kExists}},
        {copy, {"PROG.CBL from COPY again", "PROG.CBL", Expected::kExists}},
        {folder_, {"LOCKED.CBL before it is locked", "LOCKED.CBL", Expected::kExists}},
    };
    for (const auto& c : cases) ExpectSameResolution(opened, listed, c.folder, c.row);
    const LockedFile locked(tree_.Path("doc/LOCKED.CBL"));
    ASSERT_TRUE(locked.Locked());
    ListedFileExistence fresh;
    ExpectSameResolution(opened, fresh, folder_, {"LOCKED.CBL once locked", "LOCKED.CBL", Expected::kMissing});
    EXPECT_EQ(listed.Resolve(folder_, "LOCKED.CBL").existence, Existence::kExists);
    EXPECT_EQ(listed.Resolve(folder_, "..\\doc\\LOCKED.CBL").existence, Existence::kExists);
}

// The existences of one run's threads share its listings and its opens: a
// folder listed or a path opened by one is answered for the others without
// looking again; an existence of another run looks for itself.
TEST_F(ListedExistence, ThreadsOfARunShareListingsAndOpens) {
    const SharedExistence run;
    ListedFileExistence first(run);
    ASSERT_EQ(first.Resolve(folder_, "LATER.CBL").existence, Existence::kMissing);
    ASSERT_EQ(first.Resolve(folder_, "LOCKED.CBL").existence, Existence::kExists);
    tree_.File("doc/LATER.CBL");
    const LockedFile locked(tree_.Path("doc/LOCKED.CBL"));
    ASSERT_TRUE(locked.Locked());
    ListedFileExistence second(run);
    EXPECT_EQ(second.Resolve(folder_, "LATER.CBL").existence, Existence::kMissing);
    EXPECT_EQ(second.Resolve(folder_, "LOCKED.CBL").existence, Existence::kExists);
    ListedFileExistence otherRun;
    EXPECT_EQ(otherRun.Resolve(folder_, "LATER.CBL").existence, Existence::kExists);
    EXPECT_EQ(otherRun.Resolve(folder_, "LOCKED.CBL").existence, Existence::kMissing);
}

// Names only the Linux side makes here, seen by another user (under Wine
// root opens and lists everything): test_listed_existence_other_user.sh runs
// this as nobody on the tree it made (KARDO_LINUX_TREE).
TEST(ListedExistenceOnLinuxTree, AsAnotherUser) {
    const char* tree = std::getenv("KARDO_LINUX_TREE");
    if (tree == nullptr) GTEST_SKIP() << "runs as another user, from test_listed_existence_other_user.sh";
    const std::string folder = tree;
    const std::wstring unlisted = std::filesystem::u8path(folder + "\\UNLISTED\\*").wstring();
    WIN32_FIND_DATAW entry;
    SetLastError(0xdeadbeef);
    ASSERT_EQ(FindFirstFileW(unlisted.c_str(), &entry), INVALID_HANDLE_VALUE) << "the folder lists: run as root?";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    const Row rows[] = {
        {"a file without read access (mode 000)", "NOREAD.CBL", Expected::kMissing},
        {"a file without read access, other case", "noread.cbl", Expected::kMissing},
        {"a file in a folder that does not list (mode 0311)", "UNLISTED\\READABLE.CBL", Expected::kExists},
        // Wine matches another case by reading the folder, which it cannot.
        {"in a folder that does not list, other case", "unlisted\\readable.cbl", Expected::kEither},
        {"missing in a folder that does not list", "UNLISTED\\NONE.CBL", Expected::kMissing},
        // Wine lists a link to a file as a plain file; its final path is the target's.
        {"a link to a file", "link.cbl", Expected::kExists},
        {"a link to a folder", "LINKDIR\\REAL.CBL", Expected::kExists},
        {"a link to nothing", "DANGLING.CBL", Expected::kMissing},
    };
    WindowsFileExistence opened;
    ListedFileExistence listed;
    for (const Row& row : rows) ExpectSameResolution(opened, listed, folder, row);
}

// What makes it fast: each folder is listed once, and a name it does not
// hold is answered without looking again (the run does not change the tree).
TEST_F(ListedExistence, ListsEachFolderOnce) {
    ListedFileExistence listed;
    ASSERT_EQ(listed.Resolve(folder_, "LATER.CBL").existence, Existence::kMissing);
    ASSERT_EQ(listed.Resolve(folder_, "..\\LATER\\Y.CBL").existence, Existence::kMissing);
    tree_.File("doc/LATER.CBL");
    tree_.File("LATER/Y.CBL");
    EXPECT_EQ(listed.Resolve(folder_, "LATER.CBL").existence, Existence::kMissing);
    EXPECT_EQ(listed.Resolve(folder_, "..\\LATER\\Y.CBL").existence, Existence::kMissing);
    ListedFileExistence fresh;
    EXPECT_EQ(fresh.Resolve(folder_, "LATER.CBL").existence, Existence::kExists);
    EXPECT_EQ(fresh.Resolve(folder_, "..\\LATER\\Y.CBL").existence, Existence::kExists);
}

}  // namespace

// The files a run reads, on a real tree: the default filter, --include and
// --exclude, hidden folders, a folder link followed and one that loops, a
// link to nowhere, the order, the paths as grep -r names them, and a deep tree.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "check/walk/source_files.h"
#include "check_test_tree.h"

using namespace kardo_check;
using kardo_check_test::TestTree;

namespace {

// Turns the walk's callbacks into one list of strings in the order they come, so a test checks the
// order and the content in a single comparison.
class Listed final : public SourceFileSink {
public:
    void File(const SourceFile& file) override { events.push_back("file " + file.displayPath + " in " + file.folder); }
    void Skipped(const std::string& displayPath, const std::string&) override { events.push_back("skipped " + displayPath); }
    void Unreadable(const std::string& displayPath, const std::string& reason) override {
        events.push_back("unreadable " + displayPath);
        // The reason's wording is left out of the event, but it must not be empty.
        EXPECT_FALSE(reason.empty());
    }
    std::vector<std::string> events;
};

// Each test gets a fresh tree, so one that changes modes or adds folders does not disturb the
// others.
class SourceFiles : public testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"src/B.cbl", "src/A.CBL", "src/a.cob", "src/Z.CPY", "src/notes.txt", "src/sub/C.Cbl",
                                 "src/.git/X.CBL", "src/ABC.CBLX", "other/O.CBL"}) {
            tree_.File(file);
        }
        // The links come after the files because their parent folders must exist by then. A
        // relative target is resolved from the link's own folder: ".." in src/sub leads back to
        // src, a loop, and "../other" in src leads to other.
        std::filesystem::create_directory_symlink("..", tree_.Path("src/sub/up"));
        std::filesystem::create_directory_symlink("../other", tree_.Path("src/link"));
        std::filesystem::create_symlink("nowhere.cbl", tree_.Path("src/dangling.cbl"));
        root_ = tree_.Utf8("");
        // Walk adds its own slash after the root, so one at the end here would double it in every
        // argument.
        if (!root_.empty() && root_.back() == '/') root_.pop_back();
    }

    // Takes arguments relative to the tree and gives back events relative to it, so the expected
    // lists do not depend on where the temporary tree lies.
    std::vector<std::string> Walk(const std::vector<std::string>& relative, const SourceFilter& filter) {
        std::vector<std::string> arguments;
        for (const std::string& argument : relative) arguments.push_back(root_ + "/" + argument);
        Listed sink;
        WalkSourceFiles(arguments, filter, sink);
        for (std::string& event : sink.events) {
            // An event can hold the root twice, in the file's path and in its folder, so the
            // search repeats until none is left. A folder that is the root itself has no slash
            // after it and would stay whole.
            for (std::size_t at; (at = event.find(root_ + "/")) != std::string::npos;) event.erase(at, root_.size() + 1);
        }
        return sink.events;
    }

    // The empty entries stand for settings without a value. Z.CPY passes this filter although .CPY
    // is not among the settings, because DefaultSourceExtensions adds extensions of its own.
    static SourceFilter DefaultFilter() {
        SourceFilter filter;
        filter.extensions = DefaultSourceExtensions({".CBL", ".COB", "", "", ""});
        return filter;
    }

    TestTree tree_;
    std::string root_;
};

// Names sort by byte value, capitals first, so Z.CPY comes before a.cob, and folders take their
// place among the files. X.CBL in the hidden .git and ABC.CBLX, whose extension only begins like a
// known one, are absent.
TEST_F(SourceFiles, DefaultFilterByNameOrderWithLinksAndArguments) {
    const std::vector<std::string> expected = {
        "file src/A.CBL in src",
        "file src/B.cbl in src",
        "file src/Z.CPY in src",
        "file src/a.cob in src",
        "unreadable src/dangling.cbl",
        "file src/link/O.CBL in src/link",
        "file src/sub/C.Cbl in src/sub",
        "skipped src/sub/up",
        // Named on the command line: taken whatever its name.
        "file src/notes.txt in src",
        "unreadable missing",
    };
    EXPECT_EQ(Walk({"src", "src/notes.txt", "missing"}, DefaultFilter()), expected);
}

TEST_F(SourceFiles, ArgumentWithTrailingSeparatorIsNotDoubled) {
    const auto events = Walk({"src/sub/"}, DefaultFilter());
    // Stops the test here if nothing was listed, since events[0] must not be read from an empty
    // vector.
    ASSERT_FALSE(events.empty());
    // The folder keeps the slash as the argument spelled it, while the file's path gets no second
    // one.
    EXPECT_EQ(events[0], "file src/sub/C.Cbl in src/sub/");
}

TEST_F(SourceFiles, IncludeGlobsDecideAloneInAnyCase) {
    SourceFilter filter = DefaultFilter();
    // These globs replace the extensions: notes.txt comes in and Z.CPY drops out. The dangling
    // link is not reported either, as its name matches neither glob.
    filter.includeGlobs = {"*.TXT", "[ab].c?l"};
    EXPECT_EQ(Walk({"src"}, filter), (std::vector<std::string>{"file src/A.CBL in src", "file src/B.cbl in src",
                                                               "file src/notes.txt in src", "skipped src/sub/up"}));
    // The negated set ignores case too, so A.CBL is left out by "[!a]".
    filter.includeGlobs = {"[!a]*.cbl"};
    EXPECT_EQ(Walk({"src"}, filter),
              (std::vector<std::string>{"file src/B.cbl in src", "unreadable src/dangling.cbl",
                                        "file src/link/O.CBL in src/link", "file src/sub/C.Cbl in src/sub",
                                        "skipped src/sub/up"}));
}

TEST_F(SourceFiles, ExcludeLeavesOutFilesAndFoldersByNameButNeverAnArgument) {
    // "SUB" keeps the walk out of src/sub, so the looping link inside it is not met and gives no
    // note. "a.*" removes both A.CBL and a.cob. Z.CPY is dropped from the walk of src but listed
    // once, for the argument that names it.
    SourceFilter filter = DefaultFilter();
    // A folder, files in Windows' case, and a file named on the command line.
    filter.excludeGlobs = {"SUB", "a.*", "*.cpy"};
    EXPECT_EQ(Walk({"src", "src/Z.CPY"}, filter),
              (std::vector<std::string>{"file src/B.cbl in src", "unreadable src/dangling.cbl",
                                        "file src/link/O.CBL in src/link", "file src/Z.CPY in src"}));
}

TEST(DefaultSourceExtensionsTest, SettingsFirstThenTheShopsOwnWithoutRepeats) {
    // Dots and empty settings are dropped. "cpy" keeps the spelling of the setting and also stands
    // for the built-in CPY, because repeats are found without regard to case.
    EXPECT_EQ(DefaultSourceExtensions({".CBL", "", ".cpy", ".PCO", ".COB"}),
              (std::vector<std::string>{"CBL", "cpy", "PCO", "COB"}));
}

TEST_F(SourceFiles, UnreadableFolderIsReportedAndTheWalkGoesOn) {
    // Root may list a folder whatever its mode, so chmod would not make it unreadable.
    if (geteuid() == 0) GTEST_SKIP() << "as root every folder can be listed; the link to nowhere covers the reporting";
    ASSERT_EQ(chmod(tree_.Path("src/sub").c_str(), 0), 0);
    const auto events = Walk({"src"}, DefaultFilter());
    // The mode is restored before the checks, so the tree can be removed even when one of them
    // fails.
    chmod(tree_.Path("src/sub").c_str(), 0755);
    EXPECT_NE(std::find(events.begin(), events.end(), "unreadable src/sub"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "file src/link/O.CBL in src/link"), events.end());
}

// A folder's cost must not grow with its depth: with a canonical path and a
// scan of the ancestors per folder, 1,000 levels took 14 s (cubic); now well
// under a second. The limit leaves room for a slow, shared machine.
TEST_F(SourceFiles, DeepTreeCostsLittleMoreThanItsPaths) {
    constexpr int kLevels = 1000;
    constexpr auto kLimit = std::chrono::seconds(3);
    std::string deep = "deep";
    tree_.Folder(deep);
    // The path grows by two characters a level, to 2,004 below the root, which stays within
    // Linux's limit of 4,096 bytes for a path.
    for (int level = 0; level < kLevels; ++level) {
        deep += "/d";
        ASSERT_TRUE(std::filesystem::create_directory(tree_.Path(deep)));
    }
    tree_.File(deep + "/A.CBL");
    // The clock starts once the tree is built, so only the walk is timed. A steady clock is not
    // moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    const auto events = Walk({"deep"}, DefaultFilter());
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(events, (std::vector<std::string>{"file " + deep + "/A.CBL in " + deep}));
    EXPECT_LT(spent, kLimit) << std::chrono::duration_cast<std::chrono::milliseconds>(spent).count() << " ms";
}

}  // namespace

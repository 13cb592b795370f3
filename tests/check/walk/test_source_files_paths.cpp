// The walk where the system decides: folder links that loop or meet again,
// paths past Windows' MAX_PATH, and arguments that are no regular file. Run
// natively and under Wine, on Linux links and FIFOs seen through drive Z:.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "check/walk/source_files.h"
#include "check_test_tree.h"
#include "japanese_messages.h"
#include "walk_test_system.h"

using namespace kardo_check;
using kardo_check_test::TestTree;

namespace {

class Events final : public SourceFileSink {
public:
    void File(const SourceFile& file) override { events.push_back("file " + file.displayPath + " in " + file.folder); }
    void Skipped(const std::string& displayPath, const std::string& note) override {
        events.push_back("skipped " + displayPath + ": " + note);
    }
    void Unreadable(const std::string& displayPath, const std::string& reason) override {
        events.push_back("unreadable " + displayPath + ": " + reason);
    }
    std::vector<std::string> events;
};

class WalkPaths : public testing::Test {
protected:
    void SetUp() override {
        kardo_check_test::UseLinuxTemporaryFolder();
        tree_ = std::make_unique<TestTree>();
        root_ = tree_->Root().u8string();
    }

    void TearDown() override {
        for (auto made = removeBeforeTheTree_.rbegin(); made != removeBeforeTheTree_.rend(); ++made) {
            kardo_check_test::RemoveBeforeTheTree(*made);
        }
    }

    void Link(const std::string& link, const std::string& target) {
        removeBeforeTheTree_.push_back(tree_->Path(link));
        ASSERT_NO_FATAL_FAILURE(kardo_check_test::MakeFolderLink(removeBeforeTheTree_.back(), target));
    }

    // Arguments relative to the tree; the events with the tree's root left
    // out and '/' for every separator.
    std::vector<std::string> Walk(const std::vector<std::string>& relative) {
        std::vector<std::string> arguments;
        for (const std::string& argument : relative) arguments.push_back(Spelled(argument));
        return Relative(WalkArguments(arguments));
    }

    std::vector<std::string> WalkArguments(const std::vector<std::string>& arguments) {
        SourceFilter filter;
        filter.extensions = DefaultSourceExtensions({});
        Events sink;
        WalkSourceFiles(arguments, filter, sink);
        return sink.events;
    }

    std::string Separator() const { return root_.find('\\') != std::string::npos ? "\\" : "/"; }

    std::string Spelled(const std::string& relative) const {
        std::string spelled = root_ + "/" + relative;
        for (char& c : spelled) {
            if (c == '/') c = Separator()[0];
        }
        return spelled;
    }

    std::vector<std::string> Relative(std::vector<std::string> events) const {
        for (std::string& event : events) {
            for (std::size_t at; (at = event.find(root_)) != std::string::npos;) event.erase(at, root_.size() + 1);
            for (char& c : event) {
                if (c == '\\') c = '/';
            }
        }
        return events;
    }

    std::unique_ptr<TestTree> tree_;
    std::string root_;
    std::vector<std::filesystem::path> removeBeforeTheTree_;
};

struct LoopCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> links;  // link, target
    std::vector<std::string> expected;
};

void PrintTo(const LoopCase& loop, std::ostream* out) { *out << loop.name; }

class FolderLinkLoops : public WalkPaths, public testing::WithParamInterface<LoopCase> {};

// Each loop is one note, and the walk goes on to the next argument, which
// starts afresh: what an earlier argument walked is walked again.
TEST_P(FolderLinkLoops, AreANoteAndTheWalkGoesOn) {
    tree_->File("a/A.CBL");
    tree_->File("a/b/B.CBL");
    tree_->File("z/Z.CBL");
    for (const auto& [link, target] : GetParam().links) ASSERT_NO_FATAL_FAILURE(Link(link, target));
    std::vector<std::string> expected = {"file a/A.CBL in a", "file a/b/B.CBL in a/b"};
    expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
    EXPECT_EQ(Walk({"a", "z"}), expected);
}

std::string Loop(const std::string& into) { return "a folder link that would loop back into " + into; }

INSTANTIATE_TEST_SUITE_P(
    Links, FolderLinkLoops,
    testing::Values(LoopCase{"self", {{"a/b/self", "."}}, {"skipped a/b/self: " + Loop("a/b"), "file z/Z.CBL in z"}},
                    LoopCase{"up", {{"a/b/up", ".."}}, {"skipped a/b/up: " + Loop("a"), "file z/Z.CBL in z"}},
                    LoopCase{"twoUp",
                             {{"a/b/l1", ".."}, {"a/b/l2", ".."}},
                             {"skipped a/b/l1: " + Loop("a"), "skipped a/b/l2: " + Loop("a"), "file z/Z.CBL in z"}},
                    LoopCase{"throughAnotherFolder",
                             {{"a/b/out", "../../z"}, {"z/back", "../a"}},
                             {"file a/b/out/Z.CBL in a/b/out", "skipped a/b/out/back: " + Loop("a"), "file z/Z.CBL in z",
                              "file z/back/A.CBL in z/back", "file z/back/b/B.CBL in z/back/b",
                              "skipped z/back/b/out: " + Loop("z")}}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// Each level links twice to the next: every path would be 2^levels folders;
// each real folder's files are listed once, and the other path is a note.
TEST_F(WalkPaths, FolderReachedByTwoLinksIsWalkedOnce) {
    constexpr int kLevels = 3;
    for (int level = 0; level <= kLevels; ++level) tree_->File("l" + std::to_string(level) + "/F.CBL");
    for (int level = 0; level < kLevels; ++level) {
        const std::string next = "../l" + std::to_string(level + 1);
        ASSERT_NO_FATAL_FAILURE(Link("l" + std::to_string(level) + "/x", next));
        ASSERT_NO_FATAL_FAILURE(Link("l" + std::to_string(level) + "/y", next));
    }
    const std::string walked = "a folder already walked as ";
    EXPECT_EQ(Walk({"l0"}), (std::vector<std::string>{
                                "file l0/F.CBL in l0",
                                "file l0/x/F.CBL in l0/x",
                                "file l0/x/x/F.CBL in l0/x/x",
                                "file l0/x/x/x/F.CBL in l0/x/x/x",
                                "skipped l0/x/x/y: " + walked + "l0/x/x/x",
                                "skipped l0/x/y: " + walked + "l0/x/x",
                                "skipped l0/y: " + walked + "l0/x",
                            }));
}

// The notes in Japanese, each a whole phrase with the folder in its place.
TEST_F(WalkPaths, NotesInJapanese) {
    tree_->File("a/b/B.CBL");
    tree_->File("l/F.CBL");
    ASSERT_NO_FATAL_FAILURE(Link("a/b/up", ".."));
    ASSERT_NO_FATAL_FAILURE(Link("a/x", "../l"));
    ASSERT_NO_FATAL_FAILURE(Link("a/y", "../l"));
    std::vector<std::string> events;
    {
        kardo_check_test::JapaneseMessages inJapanese;
        events = Walk({"a", "none"});
    }
    EXPECT_EQ(events, (std::vector<std::string>{
                          "file a/b/B.CBL in a/b",
                          "skipped a/b/up: a に戻ってループするフォルダーのリンク",
                          "file a/x/F.CBL in a/x",
                          "skipped a/y: a/x としてすでに巡回したフォルダー",
                          "unreadable none: 存在しません",
                      }));
}

// Many folders, then links to some of them: each link's note names the
// folder it reaches, however many the walk has met before it.
TEST_F(WalkPaths, LinkAfterManyFoldersNamesTheOneItReaches) {
    constexpr int kFolders = 150;
    constexpr int kEvery = 37;
    const auto name = [](int i) {
        std::string digits = std::to_string(i);
        return std::string(3 - digits.size(), '0') + digits;
    };
    std::vector<std::string> expected;
    for (int i = 0; i < kFolders; ++i) {
        tree_->File("t/d/" + name(i) + "/F.CBL");
        expected.push_back("file t/d/" + name(i) + "/F.CBL in t/d/" + name(i));
    }
    tree_->Folder("t/e");
    for (int i = 0; i < kFolders; i += kEvery) {
        ASSERT_NO_FATAL_FAILURE(Link("t/e/" + name(i), "../d/" + name(i)));
        expected.push_back("skipped t/e/" + name(i) + ": a folder already walked as t/d/" + name(i));
    }
    EXPECT_EQ(Walk({"t"}), expected);
}

// Past 260 characters, and given in Windows' \\?\ form: every file is
// listed, in its folder as the argument spelled it.
TEST_F(WalkPaths, LongPathsAreWalkedWhole) {
    std::string deep = "long";
    while (deep.size() < 300) deep += "/abcdefghijklmnopqrstuvwxyz";
    removeBeforeTheTree_.push_back(tree_->Path("long"));
    tree_->File(deep + "/A.CBL");
    tree_->File(deep + "/B.CBL");
    const std::string in = " in " + deep;
    EXPECT_EQ(Walk({"long"}), (std::vector<std::string>{"file " + deep + "/A.CBL" + in, "file " + deep + "/B.CBL" + in}));

    const std::string longForm = kardo_check_test::LongFormSpelling(tree_->Path(deep));
    const std::vector<std::string> events = WalkArguments({longForm, longForm + Separator() + "A.CBL"});
    EXPECT_EQ(events, (std::vector<std::string>{"file " + longForm + Separator() + "A.CBL in " + longForm,
                                                "file " + longForm + Separator() + "B.CBL in " + longForm,
                                                "file " + longForm + Separator() + "A.CBL in " + longForm}));
}

// Named on the command line, a FIFO would be waited on and a device read
// without end: both are refused, not handed on.
TEST_F(WalkPaths, ArgumentThatIsNoRegularFileIsRefused) {
    removeBeforeTheTree_.push_back(tree_->Path("F.CBL"));
    ASSERT_NO_FATAL_FAILURE(kardo_check_test::MakeFifo(removeBeforeTheTree_.back()));
    tree_->File("A.CBL");
    const std::string device = kardo_check_test::EndlessDevice();
    EXPECT_EQ(WalkArguments({Spelled("F.CBL"), device, Spelled("A.CBL")}),
              (std::vector<std::string>{"unreadable " + Spelled("F.CBL") + ": not a regular file",
                                        "unreadable " + device + ": not a regular file",
                                        "file " + Spelled("A.CBL") + " in " + root_}));
}

}  // namespace

// The folder cache held to a number of bytes, on real folders: what goes is
// listed again and answers the same; what a reader holds stays.
#include <gtest/gtest.h>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "check/windows/folder_cache_posix.h"
#include "check/windows/folder_resolver_posix.h"

using namespace kardo_check;

namespace {

constexpr int kFolders = 40;
constexpr int kNamesPerFolder = 30;
// A few folders' listings: the walk over kFolders must free some.
constexpr std::size_t kSmallCacheBytes = 16 * 1024;

int RemoveOne(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

std::string FolderName(int folder) { return "F" + std::to_string(folder); }

// What Find gives for each name asked in a folder: its path, or "-".
struct Answer {
    std::string path;
    bool readable = false;
    bool operator==(const Answer& other) const { return path == other.path && readable == other.readable; }
};

class FolderCacheTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/kardo_folder_cache_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        for (int f = 0; f < kFolders; ++f) {
            const std::string folder = root_ + "/" + FolderName(f);
            ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
            ASSERT_EQ(mkdir((folder + "/COPY").c_str(), 0755), 0);
            for (int n = 0; n < kNamesPerFolder; ++n) std::ofstream(folder + "/Prog" + std::to_string(n) + ".cbl") << "x";
            std::ofstream(folder + "/COPY/REC.CPY") << "x";
        }
    }
    static void TearDownTestSuite() {
        if (!root_.empty()) nftw(root_.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
    }

    // The names asked in every folder: found in another case, a folder, missing.
    static Answer Ask(FolderCache& cache, int folder, const std::u16string& name) {
        const FolderCache::Held held = cache.FolderAt(root_ + "/" + FolderName(folder));
        FolderCache::Name found;
        if (!cache.Find(*held, name, found)) return {"-", false};
        return {cache.PathOf(found), cache.IsReadableFile(found)};
    }
    static std::vector<Answer> AskAll(FolderCache& cache) {
        std::vector<Answer> answers;
        for (int f = 0; f < kFolders; ++f) {
            for (const std::u16string& name : {std::u16string(u"PROG7.CBL"), std::u16string(u"copy"), std::u16string(u"NONE.CBL")}) {
                answers.push_back(Ask(cache, f, name));
            }
        }
        return answers;
    }

    static std::string root_;
};

std::string FolderCacheTest::root_;

// Each folder asked twice in a cache too small for all: each second ask
// lists it again, and gives what a cache that keeps everything gives, while
// the bytes held stay within the bound.
TEST_F(FolderCacheTest, FolderThatWentIsListedAgainWithTheSameAnswer) {
    FolderCache everything(std::size_t(1) << 30);
    const std::vector<Answer> expected = AskAll(everything);
    ASSERT_EQ(AskAll(everything), expected);
    EXPECT_EQ(everything.listings(), static_cast<std::size_t>(kFolders));
    EXPECT_EQ(expected[0].path, root_ + "/F0/Prog7.cbl");
    EXPECT_TRUE(expected[0].readable);

    FolderCache small(kSmallCacheBytes);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        std::vector<Answer> answers;
        for (int f = 0; f < kFolders; ++f) {
            for (const std::u16string& name : {std::u16string(u"PROG7.CBL"), std::u16string(u"copy"), std::u16string(u"NONE.CBL")}) {
                answers.push_back(Ask(small, f, name));
                EXPECT_LE(small.bytes(), kSmallCacheBytes) << FolderName(f);
            }
        }
        EXPECT_EQ(answers, expected);
    }
    EXPECT_EQ(small.listings(), static_cast<std::size_t>(2 * kFolders));
}

// A folder held (a reader in the middle of it) is not freed however many
// others come after it, and a name found in it stays readable; once let
// go it may go.
TEST_F(FolderCacheTest, HeldFolderStaysWhileOthersGo) {
    FolderCache cache(kSmallCacheBytes);
    FolderCache::Held held = cache.FolderAt(root_ + "/F0");
    FolderCache::Name found;
    ASSERT_TRUE(cache.Find(*held, u"copy", found));
    FolderCache::Held below = cache.Below(found);
    FolderCache::Name record;
    ASSERT_TRUE(cache.Find(*below, u"rec.cpy", record));
    const std::size_t listedBefore = cache.listings();

    for (int round = 0; round < 3; ++round) {
        for (int f = 1; f < kFolders; ++f) Ask(cache, f, u"PROG1.CBL");
    }
    ASSERT_EQ(cache.listings(), listedBefore + 3 * (kFolders - 1)) << "the others should go and come back each round";
    const std::size_t listedAfter = cache.listings();
    EXPECT_EQ(cache.PathOf(record), root_ + "/F0/COPY/REC.CPY");
    EXPECT_TRUE(cache.IsReadableFile(record));
    FolderCache::Name again;
    ASSERT_TRUE(cache.Find(*held, u"PROG3.CBL", again));
    EXPECT_EQ(cache.PathOf(again), root_ + "/F0/Prog3.cbl");
    EXPECT_EQ(cache.listings(), listedAfter) << "a held folder was listed again";
    // The same node, while held, whoever asks for it.
    EXPECT_EQ(cache.FolderAt(root_ + "/F0").get(), held.get());

    held = FolderCache::Held();
    below = FolderCache::Held();
    for (int f = 1; f < kFolders; ++f) Ask(cache, f, u"PROG1.CBL");
    Ask(cache, 0, u"PROG1.CBL");
    EXPECT_EQ(cache.listings(), listedAfter + kFolders) << "F0, let go, should have gone and been listed again";
}

// Resolvers on eight threads over one small cache, each in its own order of
// document folders, answer as one with a cache of its own: folders go
// while other threads read theirs.
TEST_F(FolderCacheTest, SmallSharedCacheOnThreadsAnswersAsAPrivateOne) {
    const std::vector<std::string> candidates = {"PROG5.CBL", "COPY\\REC.CPY", "..\\F3\\COPY\\REC.CPY", "COPY\\NONE.CPY",
                                                 "..\\F9\\PROG29.CBL"};
    const auto Describe = [](const Resolution& resolution) {
        return resolution.existence == Existence::kExists ? resolution.resolvedPath : std::string("-");
    };
    std::vector<std::string> expected;
    const auto own = std::make_shared<FolderCache>(std::size_t(1) << 30);
    WindowsPathResolver alone({}, own);
    for (int f = 0; f < kFolders; ++f) {
        for (const std::string& candidate : candidates) expected.push_back(Describe(alone.Resolve(root_ + "/" + FolderName(f), candidate)));
    }
    ASSERT_EQ(expected[1], root_ + "/F0/COPY/REC.CPY");

    constexpr int kThreads = 8;
    const auto shared = std::make_shared<FolderCache>(kSmallCacheBytes);
    std::vector<std::vector<std::string>> answers(kThreads, std::vector<std::string>(expected.size()));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            WindowsPathResolver resolver({}, shared);
            for (int round = 0; round < 3; ++round) {
                for (int i = 0; i < kFolders; ++i) {
                    const int f = (i * 7 + t * 13 + round * 5) % kFolders;
                    for (std::size_t c = 0; c < candidates.size(); ++c) {
                        const std::size_t at = static_cast<std::size_t>(f) * candidates.size() + c;
                        answers[static_cast<std::size_t>(t)][at] = Describe(resolver.Resolve(root_ + "/" + FolderName(f), candidates[c]));
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(answers[static_cast<std::size_t>(t)], expected) << "thread " << t;
    EXPECT_GT(shared->listings(), own->listings()) << "nothing went: the cache is not small";
}

}  // namespace

// The ordered run's hand-over: every report in the walk's order whatever
// order the threads finish in, skipped and unreadable items in their place,
// one checker on the walk's own thread, and a walk that waits rather than
// holding more files than the threads' share when the oldest is slow.
#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "check/run/ordered_run.h"

using namespace kardo_check;

namespace {

constexpr auto kPatience = std::chrono::seconds(10);

// What the checkers share: how many files they have checked, the file that
// waits, and on which threads they ran.
struct Board {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t checked = 0;
    std::string slowFile;          // waits until waitFor other files are checked, or release
    std::size_t waitFor = 0;
    bool released = false;
    bool slowTimedOut = false;
    std::vector<std::thread::id> threads;

    void Release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
};

class BoardChecker final : public FileChecker {
public:
    explicit BoardChecker(Board& board) : board_(board) {}
    void Check(const SourceFile& file, FileReport& report) override {
        std::unique_lock<std::mutex> lock(board_.mutex);
        board_.threads.push_back(std::this_thread::get_id());
        if (file.displayPath == board_.slowFile) {
            const bool done = board_.changed.wait_for(lock, kPatience, [&] {
                return board_.released || (board_.waitFor > 0 && board_.checked >= board_.waitFor);
            });
            if (!done) board_.slowTimedOut = true;
        }
        ++board_.checked;
        board_.changed.notify_all();
        report.output = "checked " + file.displayPath + " in " + file.folder;
        report.tally.files = 1;
    }

private:
    Board& board_;
};

// Each report as one line: what it says, its notes and its counts.
std::string Describe(const FileReport& report) {
    std::string text = report.output;
    for (const std::string& note : report.notes) text += (text.empty() ? "" : " ") + ("note " + note);
    text += " [" + std::to_string(report.tally.files) + " " + std::to_string(report.tally.unreadable) + "]";
    return text;
}

std::vector<std::unique_ptr<FileChecker>> Checkers(Board& board, int jobs) {
    std::vector<std::unique_ptr<FileChecker>> checkers;
    for (int i = 0; i < jobs; ++i) checkers.push_back(std::make_unique<BoardChecker>(board));
    return checkers;
}

struct HandOverCase {
    const char* name;
    int jobs;
    std::string walk;  // one letter a walk item: F a file, S skipped, U unreadable
    int slowItem;      // the item whose check waits (-1: none)
    std::size_t waitFor;
};
void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class HandOver : public testing::TestWithParam<HandOverCase> {};

TEST_P(HandOver, ReportsInTheWalksOrder) {
    const HandOverCase& c = GetParam();
    Board board;
    if (c.slowItem >= 0) board.slowFile = "F" + std::to_string(c.slowItem);
    board.waitFor = c.waitFor;
    std::vector<std::string> emitted;
    std::vector<std::size_t> emittedDuringItem;
    std::size_t item = 0;
    std::vector<std::string> expected;
    {
        OrderedRun run(Checkers(board, c.jobs), [&](const FileReport& report) {
            emitted.push_back(Describe(report));
            emittedDuringItem.push_back(item);
        });
        for (; item < c.walk.size(); ++item) {
            const std::string path = std::string(1, c.walk[item]) + std::to_string(item);
            switch (c.walk[item]) {
                case 'F':
                    run.File(SourceFile{path, "dir" + std::to_string(item)});
                    expected.push_back("checked " + path + " in dir" + std::to_string(item) + " [1 0]");
                    break;
                case 'S':
                    run.Skipped(path, "a loop");
                    expected.push_back("note " + path + ": skipped: a loop [0 0]");
                    break;
                default:
                    run.Unreadable(path, "gone");
                    expected.push_back("note " + path + ": cannot read: gone [0 1]");
                    break;
            }
        }
        run.Finish();
        EXPECT_EQ(emitted.size(), expected.size()) << "Finish hands on every report";
    }
    EXPECT_EQ(emitted, expected);
    EXPECT_FALSE(board.slowTimedOut) << "the slow file waited for files that were never checked";
    const std::thread::id walkThread = std::this_thread::get_id();
    for (const std::thread::id& thread : board.threads) {
        if (c.jobs == 1) {
            EXPECT_EQ(thread, walkThread) << "one checker runs on the walk's thread";
        } else {
            EXPECT_NE(thread, walkThread) << "with threads, the walk checks nothing itself";
        }
    }
    if (c.jobs == 1) {
        // Handed on at once, within the walk's call for the item.
        for (std::size_t i = 0; i < emittedDuringItem.size(); ++i) EXPECT_EQ(emittedDuringItem[i], i);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HandOver,
    testing::Values(
        HandOverCase{"one_job", 1, "FSFUFF", -1, 0},
        HandOverCase{"nothing_but_notes", 3, "SUS", -1, 0},
        HandOverCase{"empty_walk", 2, "", -1, 0},
        // The first file finishes last: all the others wait behind it.
        HandOverCase{"first_file_last_to_finish", 2, "FFFFFFFF", 0, 7},
        HandOverCase{"notes_wait_behind_a_slow_file", 3, "FSUFFSF", 0, 3},
        HandOverCase{"slow_file_in_the_middle", 4, "FFFFFFFFFF", 5, 9},
        // More files than the threads may hold: the walk waits, then goes on.
        HandOverCase{"more_files_than_in_flight", 2, std::string(300, 'F'), 0, 20},
        HandOverCase{"many_threads_few_files", 8, "FUF", 2, 1}),
    [](const testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

// While the oldest file is being checked, the walk may hand in at most 16
// files a thread; then it waits, and nothing is handed on out of turn.
TEST(OrderedRunBound, WalkWaitsWhileTheOldestFileIsChecked) {
    constexpr int kJobs = 2;
    constexpr std::size_t kHeldAtMost = 32;  // 16 a thread
    constexpr std::size_t kFiles = 1000;
    Board board;
    board.slowFile = "F0";
    std::mutex walkMutex;
    std::condition_variable walkChanged;
    std::size_t entered = 0;
    std::size_t returned = 0;
    std::vector<std::string> emitted;
    {
        OrderedRun run(Checkers(board, kJobs), [&](const FileReport& report) { emitted.push_back(report.output); });
        std::thread walk([&] {
            for (std::size_t i = 0; i < kFiles; ++i) {
                {
                    std::lock_guard<std::mutex> lock(walkMutex);
                    ++entered;
                    walkChanged.notify_all();
                }
                run.File(SourceFile{"F" + std::to_string(i), "."});
                std::lock_guard<std::mutex> lock(walkMutex);
                ++returned;
            }
        });
        {
            std::unique_lock<std::mutex> lock(walkMutex);
            EXPECT_TRUE(walkChanged.wait_for(lock, kPatience, [&] { return entered > kHeldAtMost; }));
        }
        // Time for a walk that would not wait to run on.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        {
            std::lock_guard<std::mutex> lock(walkMutex);
            EXPECT_EQ(entered, kHeldAtMost + 1);
            EXPECT_EQ(returned, kHeldAtMost);
        }
        board.Release();
        walk.join();
        run.Finish();
    }
    ASSERT_EQ(emitted.size(), kFiles);
    for (std::size_t i = 0; i < kFiles; ++i) ASSERT_EQ(emitted[i], "checked F" + std::to_string(i) + " in .");
}

}  // namespace

// The run's threads: each report handed on in the walk's order whatever
// order the files finish in, and what a checker throws on its thread (memory
// running out) thrown again on the walk's thread instead of ending the
// program.
namespace kardo_check {
namespace {

constexpr int kItems = 200;
constexpr int kSkippedEvery = 10;
constexpr int kUnreadableEvery = 13;

std::string NameOf(int i) { return "F" + std::to_string(i); }

// Files of different lengths, so that the threads finish out of order; the
// file named failAt throws as an allocation that fails.
class SlowChecker final : public FileChecker {
public:
    explicit SlowChecker(std::string failAt) : failAt_(std::move(failAt)) {}

    void Check(const SourceFile& file, FileReport& report) override {
        if (file.displayPath == failAt_) throw std::bad_alloc();
        const int i = std::stoi(file.displayPath.substr(1));
        std::this_thread::sleep_for(std::chrono::microseconds((i * 37) % 7 * 100));
        report.output = file.displayPath + "\n";
        report.tally.files = 1;
    }

private:
    std::string failAt_;
};

struct RunCase {
    const char* name;
    int jobs;
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

std::vector<std::unique_ptr<FileChecker>> Checkers(int jobs, const std::string& failAt = "") {
    std::vector<std::unique_ptr<FileChecker>> checkers;
    for (int i = 0; i < jobs; ++i) checkers.push_back(std::make_unique<SlowChecker>(failAt));
    return checkers;
}

// The walk: files, with a skipped folder and an unreadable one among them.
void Walk(OrderedRun& run) {
    for (int i = 0; i < kItems; ++i) {
        if (i % kSkippedEvery == 0) {
            run.Skipped(NameOf(i), "a loop");
        } else if (i % kUnreadableEvery == 0) {
            run.Unreadable(NameOf(i), "gone");
        } else {
            run.File({NameOf(i), "."});
        }
    }
}

std::string WalkOrder() {
    std::string order;
    for (int i = 0; i < kItems; ++i) {
        if (i % kSkippedEvery == 0) {
            order += NameOf(i) + ": skipped: a loop\n";
        } else if (i % kUnreadableEvery == 0) {
            order += NameOf(i) + ": cannot read: gone\n";
        } else {
            order += NameOf(i) + "\n";
        }
    }
    return order;
}

class OrderedRunJobs : public testing::TestWithParam<RunCase> {};

TEST_P(OrderedRunJobs, HandsOnEachReportInTheWalksOrder) {
    std::string handedOn;
    std::size_t files = 0;
    OrderedRun run(Checkers(GetParam().jobs), [&](const FileReport& report) {
        handedOn += report.output;
        for (const std::string& note : report.notes) handedOn += note + "\n";
        files += report.tally.files;
    });
    EXPECT_EQ(run.threads(), GetParam().jobs > 1 ? static_cast<std::size_t>(GetParam().jobs) : 0u);
    Walk(run);
    run.Finish();
    EXPECT_EQ(handedOn, WalkOrder());
    EXPECT_GT(files, 0u);
}

// The failing file's thread stops; the walk's next call, or Finish, throws
// what it threw; the threads end with the run.
TEST_P(OrderedRunJobs, WhatACheckerThrowsReachesTheWalk) {
    std::string handedOn;
    auto walkAndFinish = [&] {
        OrderedRun run(Checkers(GetParam().jobs, NameOf(51)),
                       [&](const FileReport& report) { handedOn += report.output; });
        Walk(run);
        run.Finish();
    };
    EXPECT_THROW(walkAndFinish(), std::bad_alloc);
    // Nothing from the failing file on.
    EXPECT_EQ(handedOn.find(NameOf(51) + "\n"), std::string::npos);
    EXPECT_EQ(handedOn.find(NameOf(52) + "\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Jobs, OrderedRunJobs,
                         testing::Values(RunCase{"OnTheWalksThread", 1}, RunCase{"TwoThreads", 2},
                                         RunCase{"SevenThreads", 7}),
                         [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kardo_check

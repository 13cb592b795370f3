// The ordered run's hand-over: every report in the walk's order whatever
// order the threads finish in, skipped and unreadable items in their place,
// one checker on the walk's own thread, and a walk that waits rather than
// holding more files than the threads' share when the oldest is slow; the
// threads started only as files wait; the head file's results passed on as
// made, and the files behind it holding no more than the run's bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// For checkers whose results come whole, at the end: the run never calls it
// (GoogleTest's checks are for the test's own thread).
void NoParts(const std::string&) { std::abort(); }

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
        OrderedRun run(
            Checkers(board, c.jobs),
            [&](const FileReport& report) {
                emitted.push_back(Describe(report));
                emittedDuringItem.push_back(item);
            },
            NoParts);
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
    const bool loneFile = std::count(c.walk.begin(), c.walk.end(), 'F') == 1;
    for (const std::thread::id& thread : board.threads) {
        if (c.jobs == 1) {
            EXPECT_EQ(thread, walkThread) << "one checker runs on the walk's thread";
        } else if (loneFile) {
            EXPECT_EQ(thread, walkThread) << "a lone file is checked on the walk's thread";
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
        HandOverCase{"many_threads_few_files", 8, "FUF", 2, 1},
        HandOverCase{"lone_file_among_notes", 8, "SUFS", -1, 0},
        HandOverCase{"lone_file", 4, "F", -1, 0}),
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
        OrderedRun run(
            Checkers(board, kJobs), [&](const FileReport& report) { emitted.push_back(report.output); }, NoParts);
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
    OrderedRun run(
        Checkers(GetParam().jobs),
        [&](const FileReport& report) {
            handedOn += report.output;
            for (const std::string& note : report.notes) handedOn += note + "\n";
            files += report.tally.files;
        },
        NoParts);
    Walk(run);
    run.Finish();
    EXPECT_LE(run.threads(), static_cast<std::size_t>(GetParam().jobs > 1 ? GetParam().jobs : 0));
    EXPECT_EQ(handedOn, WalkOrder());
    EXPECT_GT(files, 0u);
}

// The failing file's thread stops; the walk's next call, or Finish, throws
// what it threw; the threads end with the run.
TEST_P(OrderedRunJobs, WhatACheckerThrowsReachesTheWalk) {
    std::string handedOn;
    auto walkAndFinish = [&] {
        OrderedRun run(
            Checkers(GetParam().jobs, NameOf(51)), [&](const FileReport& report) { handedOn += report.output; },
            NoParts);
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

// Threads started as files wait, and results passed on while a file is
// checked.
namespace kardo_check {
namespace {

constexpr auto kWaitAtMost = std::chrono::seconds(10);
constexpr std::size_t kPart = OrderedRun::kResultsPartBytes;
constexpr std::size_t kHeld = OrderedRun::kHeldResultsBytes;
constexpr std::size_t kLineBytes = 1024;

// The checkers' shared state: the bytes each file has made, the bytes
// passed on, and files held at a point until the test lets them go.
struct Stage {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::size_t> lines;    // each file's results, in lines of kLineBytes
    std::vector<std::size_t> made;     // bytes each file has made so far
    std::vector<bool> finished;
    std::size_t passed = 0;            // bytes passed on as parts
    std::size_t brokenParts = 0;       // empty, or not of whole lines
    int heldFile = -1;                 // stops after heldAfter bytes until released
    std::size_t heldAfter = 0;
    bool holdEvery = false;            // every file stops after its first line until released
    bool released = false;
    bool timedOut = false;
    int failingFile = -1;              // throws once failAfter bytes of file failWhenMade are made
    int failWhenMade = -1;
    std::size_t failAfter = 0;
    // The first report's hand-over releases the held file and lasts until
    // file 1 has made this much.
    std::size_t firstEmitLastsUntil = 0;

    explicit Stage(std::vector<std::size_t> fileLines)
        : lines(std::move(fileLines)), made(lines.size(), 0), finished(lines.size(), false) {}

    template <typename Ready>
    bool WaitFor(Ready ready) {
        std::unique_lock<std::mutex> lock(mutex);
        if (changed.wait_for(lock, kWaitAtMost, ready)) return true;
        timedOut = true;
        return false;
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
};

std::string LineOf(std::size_t file, std::size_t line) {
    std::string text = "F" + std::to_string(file) + " line " + std::to_string(line) + " ";
    text.resize(kLineBytes - 1, static_cast<char>('a' + line % 26));
    return text + "\n";
}

std::string ResultsOf(const Stage& stage, std::size_t file) {
    std::string out;
    for (std::size_t line = 0; line < stage.lines[file]; ++line) out += LineOf(file, line);
    return out;
}

// A file's results a line at a time, each followed by the run's look.
class PartsChecker final : public FileChecker {
public:
    explicit PartsChecker(Stage& stage) : stage_(stage) {}
    void Check(const SourceFile& file, FileReport& report) override {
        const std::size_t index = std::stoul(file.displayPath.substr(1));
        for (std::size_t line = 0; line < stage_.lines[index]; ++line) {
            report.output += LineOf(index, line);
            report.flow->Grew(report);
            std::unique_lock<std::mutex> lock(stage_.mutex);
            stage_.made[index] += kLineBytes;
            stage_.changed.notify_all();
            if (static_cast<int>(index) == stage_.failingFile && stage_.failWhenMade >= 0 &&
                stage_.made[stage_.failWhenMade] >= stage_.failAfter) {
                throw std::bad_alloc();
            }
            const bool hold = stage_.holdEvery || (static_cast<int>(index) == stage_.heldFile &&
                                                   stage_.made[index] >= stage_.heldAfter);
            if (hold) {
                if (!stage_.changed.wait_for(lock, kWaitAtMost, [&] { return stage_.released; })) {
                    stage_.timedOut = true;
                }
            }
        }
        std::lock_guard<std::mutex> lock(stage_.mutex);
        stage_.finished[index] = true;
        stage_.changed.notify_all();
        report.tally.files = 1;
    }

private:
    Stage& stage_;
};

std::vector<std::unique_ptr<FileChecker>> PartsCheckers(Stage& stage, int jobs) {
    std::vector<std::unique_ptr<FileChecker>> checkers;
    for (int i = 0; i < jobs; ++i) checkers.push_back(std::make_unique<PartsChecker>(stage));
    return checkers;
}

// Parts and reports together, as standard output gets them.
struct Output {
    std::string text;
    std::size_t reports = 0;
};

OrderedRun::Emit EmitTo(Output& out, Stage& stage) {
    return [&out, &stage](const FileReport& report) {
        if (out.reports == 0 && stage.firstEmitLastsUntil > 0) {
            stage.Release();
            stage.WaitFor([&] { return stage.made[1] >= stage.firstEmitLastsUntil; });
        }
        out.text += report.output;
        ++out.reports;
    };
}

OrderedRun::Pass PassTo(Output& out, Stage& stage) {
    return [&out, &stage](const std::string& part) {
        out.text += part;
        std::lock_guard<std::mutex> lock(stage.mutex);
        if (part.empty() || part.size() % kLineBytes != 0) ++stage.brokenParts;
        stage.passed += part.size();
        stage.changed.notify_all();
    };
}

void WalkFiles(OrderedRun& run, std::size_t files) {
    for (std::size_t i = 0; i < files; ++i) run.File({"F" + std::to_string(i), "."});
}

struct StartCase {
    const char* name;
    int jobs;
    std::size_t files;
    std::size_t threads;  // started while every file taken waits
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class ThreadsStarted : public testing::TestWithParam<StartCase> {};

// Every file taken is held, so no thread is ever idle: a thread starts for
// each file once a second one waits, up to the jobs.
TEST_P(ThreadsStarted, OneForEachFileOnceTwoWait) {
    const StartCase& c = GetParam();
    Stage stage(std::vector<std::size_t>(c.files, 1));
    stage.holdEvery = c.jobs > 1;
    Output out;
    std::size_t started = 0;
    {
        OrderedRun run(PartsCheckers(stage, c.jobs), EmitTo(out, stage), PassTo(out, stage));
        WalkFiles(run, c.files);
        started = run.threads();
        stage.Release();
        run.Finish();
    }
    EXPECT_EQ(started, c.threads);
    EXPECT_EQ(out.reports, c.files);
}

INSTANTIATE_TEST_SUITE_P(Rows, ThreadsStarted,
                         testing::Values(StartCase{"one_job", 1, 5, 0}, StartCase{"one_file", 8, 1, 0},
                                         StartCase{"two_files", 8, 2, 2}, StartCase{"five_files", 8, 5, 5},
                                         StartCase{"more_files_than_jobs", 3, 10, 3}),
                         [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// Runs the walk and Finish on a thread of their own, as the program's walk,
// so that the test can watch the checkers meanwhile; a run that hangs
// fails the test instead.
class WalkThread {
public:
    WalkThread(Stage& stage, int jobs, std::size_t files, Output& out)
        : thread_([this, &stage, jobs, files, &out] {
              try {
                  OrderedRun run(PartsCheckers(stage, jobs), EmitTo(out, stage), PassTo(out, stage));
                  WalkFiles(run, files);
                  run.Finish();
              } catch (const std::bad_alloc&) {
                  threw_ = true;
              }
              std::lock_guard<std::mutex> lock(mutex_);
              ended_ = true;
              ended_changed_.notify_all();
          }) {}
    ~WalkThread() { End(); }

    // Whether the run threw what a checker threw.
    bool End() {
        if (!thread_.joinable()) return threw_;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!ended_changed_.wait_for(lock, kWaitAtMost, [&] { return ended_; })) {
                std::fprintf(stderr, "the run did not end\n");
                std::abort();
            }
        }
        thread_.join();
        return threw_;
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_changed_;
    bool ended_ = false;
    bool threw_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

struct PartsCase {
    const char* name;
    int jobs;
};
void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

class HeadFile : public testing::TestWithParam<PartsCase> {};

// The head's parts reach standard output while it is still being checked.
TEST_P(HeadFile, PassesItsResultsAsTheyAreMade) {
    const int jobs = GetParam().jobs;
    // With threads, a second file, so that a thread checks the first.
    Stage stage(jobs > 1 ? std::vector<std::size_t>{3 * kPart / kLineBytes, 2} : std::vector<std::size_t>{3 * kPart / kLineBytes});
    stage.heldFile = 0;
    stage.heldAfter = 2 * kPart + kLineBytes;
    Output out;
    std::string expected;
    for (std::size_t file = 0; file < stage.lines.size(); ++file) expected += ResultsOf(stage, file);
    {
        WalkThread walk(stage, jobs, stage.lines.size(), out);
        EXPECT_TRUE(stage.WaitFor([&] { return stage.passed >= 2 * kPart; })) << "passed " << stage.passed;
        {
            std::lock_guard<std::mutex> lock(stage.mutex);
            EXPECT_FALSE(stage.finished[0]);
        }
        stage.Release();
        EXPECT_FALSE(walk.End());
    }
    EXPECT_FALSE(stage.timedOut);
    EXPECT_EQ(out.text, expected);
    EXPECT_EQ(out.reports, stage.lines.size());
    EXPECT_EQ(stage.brokenParts, 0u);
}

INSTANTIATE_TEST_SUITE_P(Jobs, HeadFile, testing::Values(PartsCase{"one_job", 1}, PartsCase{"three_jobs", 3}),
                         [](const testing::TestParamInfo<PartsCase>& info) { return std::string(info.param.name); });

// While the head waits, the files behind it make at most the bound (and
// the part each made since it last looked), then wait; once the head
// moves on they pass on what they hold, in the walk's order.
TEST(FilesBehindTheHead, HoldAtMostTheBoundThenWait) {
    constexpr std::size_t kOverTheBound = (kHeld + 4 * kPart) / kLineBytes;
    Stage stage({2 * kPart / kLineBytes, kOverTheBound, kOverTheBound});
    stage.heldFile = 0;
    stage.heldAfter = kLineBytes;
    Output out;
    const std::string expected = ResultsOf(stage, 0) + ResultsOf(stage, 1) + ResultsOf(stage, 2);
    {
        WalkThread walk(stage, 3, 3, out);
        EXPECT_TRUE(stage.WaitFor([&] { return stage.made[1] + stage.made[2] >= kHeld; }));
        // Time for checkers that would not wait to run on.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        {
            std::lock_guard<std::mutex> lock(stage.mutex);
            EXPECT_LE(stage.made[1] + stage.made[2], kHeld + 2 * (kPart + kLineBytes));
            EXPECT_FALSE(stage.finished[1]);
            EXPECT_FALSE(stage.finished[2]);
            EXPECT_EQ(stage.passed, 0u);
        }
        stage.Release();
        EXPECT_FALSE(walk.End());
    }
    EXPECT_FALSE(stage.timedOut);
    EXPECT_EQ(out.text, expected);
}

// The next file is not the head until the one before it is handed on
// whole: its parts wait behind the report being written.
TEST(FilesBehindTheHead, WaitWhileTheOneBeforeIsHandedOn) {
    Stage stage({2, 4 * kPart / kLineBytes});
    stage.heldFile = 1;
    stage.heldAfter = kLineBytes;
    stage.firstEmitLastsUntil = 3 * kPart;
    Output out;
    {
        WalkThread walk(stage, 2, 2, out);
        EXPECT_FALSE(walk.End());
    }
    EXPECT_FALSE(stage.timedOut);
    EXPECT_TRUE(out.text == ResultsOf(stage, 0) + ResultsOf(stage, 1));
    EXPECT_EQ(stage.brokenParts, 0u);
}

// A head that fails while a file behind it waits to be the head: the run
// throws what it threw and ends, the waiting thread let go.
TEST(FilesBehindTheHead, AreLetGoWhenTheHeadFails) {
    Stage stage({4, (kHeld + 4 * kPart) / kLineBytes});
    stage.heldFile = 0;
    stage.heldAfter = kLineBytes;
    stage.failingFile = 0;
    stage.failWhenMade = 1;
    stage.failAfter = kHeld;
    Output out;
    WalkThread walk(stage, 2, 2, out);
    EXPECT_TRUE(stage.WaitFor([&] { return stage.made[1] >= kHeld; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stage.Release();
    EXPECT_TRUE(walk.End());
    EXPECT_EQ(out.text.find("F1 line"), std::string::npos);
}

// Files of every size against the bound, small and empty ones among them:
// parts and reports together are each file's results in the walk's order.
class PartsInOrder : public testing::TestWithParam<PartsCase> {};

TEST_P(PartsInOrder, AreEachFilesResultsInTheWalksOrder) {
    const std::vector<std::size_t> lines = {1, (kHeld + kPart) / kLineBytes, 0, 3 * kPart / kLineBytes, 5,
                                            (kHeld + kPart) / kLineBytes, 1, 0, 2 * kPart / kLineBytes, 7};
    Stage stage(lines);
    Output out;
    std::string expected;
    for (std::size_t file = 0; file < lines.size(); ++file) expected += ResultsOf(stage, file);
    {
        WalkThread walk(stage, GetParam().jobs, lines.size(), out);
        EXPECT_FALSE(walk.End());
    }
    EXPECT_EQ(out.text.size(), expected.size());
    EXPECT_TRUE(out.text == expected);
    EXPECT_EQ(stage.brokenParts, 0u);
    EXPECT_EQ(out.reports, lines.size());
}

INSTANTIATE_TEST_SUITE_P(Jobs, PartsInOrder,
                         testing::Values(PartsCase{"one_job", 1}, PartsCase{"two_jobs", 2},
                                         PartsCase{"seven_jobs", 7}),
                         [](const testing::TestParamInfo<PartsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kardo_check

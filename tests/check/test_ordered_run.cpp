// The run's threads: each report handed on in the walk's order whatever
// order the files finish in, and what a checker throws on its thread (memory
// running out) thrown again on the walk's thread instead of ending the
// program.
#include <chrono>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "check/run/ordered_run.h"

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

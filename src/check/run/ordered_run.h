// The walk's files checked on one thread or several, each file's report
// handed on in the order of the walk, whatever order they finish in.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "check/report/report.h"
#include "check/uses/file_uses.h"
#include "check/walk/source_files.h"

namespace kardo_check {

// What one item of the walk gave: its lines for standard output, its notes
// for standard error (without the program's prefix), its counts.
struct FileReport {
    std::string output;
    std::vector<std::string> notes;
    RunTally tally;
    FileUses uses;  // --used-by, --unused: what its lines open
};

// Checks one file at a time; each thread has one of its own.
class FileChecker {
public:
    virtual ~FileChecker() = default;
    virtual void Check(const SourceFile& file, FileReport& report) = 0;
};

// --jobs's default: the processors, at most kDefaultMaxJobs.
int DefaultJobs();

// With one checker everything happens on the walk's thread. With more, each
// checker has a thread, as many as the system lets it make (none: the walk's
// thread does it all); at most kFilesInFlightPerJob files per thread wait
// or are being checked, so memory does not grow with the tree. When the walk
// has to wait, it waits until half of them are handed on, so that it and
// the threads do not wake each other for every file.
//
// What a checker throws on its thread (memory running out) stops the
// threads and is thrown again on the walk's thread, by the next call.
class OrderedRun final : public SourceFileSink {
public:
    using Emit = std::function<void(const FileReport&)>;
    OrderedRun(std::vector<std::unique_ptr<FileChecker>> checkers, Emit emit);
    ~OrderedRun();

    void File(const SourceFile& file) override;
    void Skipped(const std::string& displayPath, const std::string& note) override;
    void Unreadable(const std::string& displayPath, const std::string& reason) override;
    // Waits for every file, hands on the last reports and stops the threads.
    void Finish();
    // The threads that check, 0 when the walk's thread does.
    std::size_t threads() const { return threads_.size(); }

private:
    static constexpr std::size_t kFilesInFlightPerJob = 16;

    struct Item {
        bool isFile = false;
        SourceFile file;
        FileReport report;
        bool done = false;
    };

    void StartThreads();
    void Push(std::unique_ptr<Item> item);
    void EmitFinished(std::unique_lock<std::mutex>& lock, std::size_t keepAtMost);
    void ThrowIfFailed() const;
    void Work(FileChecker& checker);
    void CheckItems(FileChecker& checker);

    std::vector<std::unique_ptr<FileChecker>> checkers_;
    Emit emit_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable itemDone_;
    std::deque<std::unique_ptr<Item>> items_;  // in walk order, from the oldest not yet handed on
    std::size_t firstUntaken_ = 0;             // index in items_ of the first file no thread has taken
    bool walkWaiting_ = false;                 // the walk waits for the oldest file
    bool stopping_ = false;
    std::exception_ptr failure_;  // the first a thread caught
};

}  // namespace kardo_check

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

class ResultFlow;

// What one item of the walk gave: its lines for standard output, its notes
// for standard error (without the program's prefix), its counts.
struct FileReport {
    std::string output;
    std::vector<std::string> notes;
    RunTally tally;
    FileUses uses;  // --used-by, --unused: what its lines open
    // Set by the run while the file is checked: told when output has grown
    // by whole results, it may hand them on and empty output.
    ResultFlow* flow = nullptr;
};

class ResultFlow {
public:
    virtual void Grew(FileReport& report) = 0;

protected:
    ~ResultFlow() = default;
};

// Checks one file at a time; each thread has one of its own.
class FileChecker {
public:
    virtual ~FileChecker() = default;
    virtual void Check(const SourceFile& file, FileReport& report) = 0;
};

// --jobs's default: the processors, at most kDefaultMaxJobs.
int DefaultJobs();

// With one checker everything happens on the walk's thread. With more,
// threads start as files wait, one for each file no idle thread will take,
// up to one a checker and as many as the system lets it make; a lone file
// is checked on the walk's thread when the walk ends, and starts none. At
// most kFilesInFlightPerJob files a checker wait or are being checked, so
// memory does not grow with the tree. When the walk has to wait, it waits
// until half of them are handed on, so that it and the threads do not wake
// each other for every file.
//
// The head of the order (the oldest file not handed on) passes its results
// on as they are made, every kResultsPartBytes. The files behind it hold
// theirs: together at most kHeldResultsBytes, and each less than a part
// more, made since it last looked or before it ended. A thread whose file
// would hold more waits until its file is the head, then passes on what it
// holds and the rest as it is made.
//
// What a checker throws on its thread (memory running out) stops the
// threads and is thrown again on the walk's thread, by the next call.
class OrderedRun final : public SourceFileSink {
public:
    using Emit = std::function<void(const FileReport&)>;
    // A part of the head file's results, whole results, before its report.
    using Pass = std::function<void(const std::string&)>;
    OrderedRun(std::vector<std::unique_ptr<FileChecker>> checkers, Emit emit, Pass pass);
    ~OrderedRun();

    void File(const SourceFile& file) override;
    void Skipped(const std::string& displayPath, const std::string& note) override;
    void Unreadable(const std::string& displayPath, const std::string& reason) override;
    // Waits for every file, hands on the last reports and stops the threads.
    void Finish();
    // The threads started so far.
    std::size_t threads() const { return threads_.size(); }

    static constexpr std::size_t kFilesInFlightPerJob = 16;
    static constexpr std::size_t kResultsPartBytes = 64 * 1024;
    static constexpr std::size_t kHeldResultsBytes = 8 * 1024 * 1024;

private:
    struct Item final : ResultFlow {
        explicit Item(OrderedRun& run);
        void Grew(FileReport& grown) override;

        OrderedRun& run;
        bool isFile = false;
        SourceFile file;
        FileReport report;
        bool done = false;
        bool head = false;                       // its results pass on as made
        std::size_t lookAt = kResultsPartBytes;  // the size of report.output at which it looks again
        std::size_t held = 0;                    // of report.output, counted in heldResults_
    };

    void StartThreadsIfWanted();
    void Push(std::unique_ptr<Item> item);
    void EmitFinished(std::unique_lock<std::mutex>& lock, std::size_t keepAtMost);
    void ThrowIfFailed() const;
    void Work(FileChecker& checker);
    void CheckItems(FileChecker& checker);
    Item* TakeFile();
    void CheckTaken(std::unique_lock<std::mutex>& lock, FileChecker& checker, Item& item);
    void Look(Item& item);
    bool IsHead(const Item& item) const;

    std::vector<std::unique_ptr<FileChecker>> checkers_;
    Emit emit_;
    Pass pass_;
    std::vector<std::thread> threads_;  // only the walk's thread starts and counts them
    bool threadsRefused_ = false;       // the system made no more
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable itemDone_;
    std::condition_variable headMoved_;
    std::deque<std::unique_ptr<Item>> items_;  // in walk order, from the oldest not yet handed on
    std::size_t firstUntaken_ = 0;             // index in items_ of the first file no thread has taken
    std::size_t untakenFiles_ = 0;
    std::size_t idleThreads_ = 0;
    std::size_t startingThreads_ = 0;          // started, not yet looking for a file
    std::size_t waitingForHead_ = 0;
    std::size_t heldResults_ = 0;              // bytes of results held by files behind the head
    bool emitting_ = false;                    // the walk hands on an item it has taken off items_
    bool walkWaiting_ = false;                 // the walk waits for the oldest file
    bool stopping_ = false;
    std::exception_ptr failure_;  // the first a thread caught
};

}  // namespace kardo_check

#include "check/run/ordered_run.h"

#include <algorithm>

#include "check/options/check_options.h"
#include "check/run/file_notes.h"

namespace kardo_check {

int DefaultJobs() {
    const unsigned processors = std::thread::hardware_concurrency();
    if (processors == 0) return 1;
    return static_cast<int>(std::min<unsigned>(processors, kDefaultMaxJobs));
}

OrderedRun::OrderedRun(std::vector<std::unique_ptr<FileChecker>> checkers, Emit emit)
    : checkers_(std::move(checkers)), emit_(std::move(emit)) {
    if (checkers_.size() >= 2) StartThreads();
}

// A system out of threads (a process limit) refuses some: the run goes on
// with the ones it made.
void OrderedRun::StartThreads() {
    threads_.reserve(checkers_.size());
    for (const std::unique_ptr<FileChecker>& checker : checkers_) {
        try {
            threads_.emplace_back([this, &checker] { Work(*checker); });
        } catch (...) {
            break;
        }
    }
}

OrderedRun::~OrderedRun() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    workReady_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void OrderedRun::File(const SourceFile& file) {
    if (threads_.empty()) {
        FileReport report;
        checkers_.front()->Check(file, report);
        emit_(report);
        return;
    }
    auto item = std::make_unique<Item>();
    item->isFile = true;
    item->file = file;
    Push(std::move(item));
}

void OrderedRun::Skipped(const std::string& displayPath, const std::string& note) {
    auto item = std::make_unique<Item>();
    item->report.notes.push_back(SkippedNote(displayPath, note));
    item->done = true;
    if (threads_.empty()) {
        emit_(item->report);
        return;
    }
    Push(std::move(item));
}

void OrderedRun::Unreadable(const std::string& displayPath, const std::string& reason) {
    auto item = std::make_unique<Item>();
    item->report.notes.push_back(UnreadableNote(displayPath, reason));
    item->report.tally.unreadable = 1;
    item->done = true;
    if (threads_.empty()) {
        emit_(item->report);
        return;
    }
    Push(std::move(item));
}

void OrderedRun::Push(std::unique_ptr<Item> item) {
    std::unique_lock<std::mutex> lock(mutex_);
    ThrowIfFailed();
    const bool isFile = item->isFile;
    items_.push_back(std::move(item));
    if (isFile) workReady_.notify_one();
    EmitFinished(lock, kFilesInFlightPerJob * threads_.size());
}

// Hands on the finished items at the front; waits while more than
// keepAtMost are held.
void OrderedRun::EmitFinished(std::unique_lock<std::mutex>& lock, std::size_t keepAtMost) {
    std::size_t bound = keepAtMost;
    for (;;) {
        while (!items_.empty() && items_.front()->done) {
            std::unique_ptr<Item> item = std::move(items_.front());
            items_.pop_front();
            if (firstUntaken_ > 0) --firstUntaken_;
            lock.unlock();
            emit_(item->report);
            lock.lock();
        }
        if (items_.size() <= bound) return;
        // A file whose thread failed is never done.
        ThrowIfFailed();
        walkWaiting_ = true;
        itemDone_.wait(lock);
        walkWaiting_ = false;
        bound = keepAtMost / 2;
    }
}

void OrderedRun::ThrowIfFailed() const {
    if (failure_) std::rethrow_exception(failure_);
}

// Nothing leaves a thread: what a checker throws is kept for the walk's
// thread, and the other threads stop.
void OrderedRun::Work(FileChecker& checker) {
    try {
        CheckItems(checker);
    } catch (...) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
            stopping_ = true;
        }
        workReady_.notify_all();
        itemDone_.notify_one();
    }
}

void OrderedRun::CheckItems(FileChecker& checker) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (stopping_) return;
        while (firstUntaken_ < items_.size() && !items_[firstUntaken_]->isFile) ++firstUntaken_;
        if (firstUntaken_ < items_.size()) {
            Item& item = *items_[firstUntaken_++];
            lock.unlock();
            checker.Check(item.file, item.report);
            lock.lock();
            item.done = true;
            // Only the oldest file lets the walk go on.
            if (walkWaiting_ && items_.front().get() == &item) itemDone_.notify_one();
            continue;
        }
        workReady_.wait(lock);
    }
}

void OrderedRun::Finish() {
    if (threads_.empty()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    EmitFinished(lock, 0);
}

}  // namespace kardo_check

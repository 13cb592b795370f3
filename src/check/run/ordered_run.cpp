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

OrderedRun::OrderedRun(std::vector<std::unique_ptr<FileChecker>> checkers, Emit emit, Pass pass)
    : checkers_(std::move(checkers)), emit_(std::move(emit)), pass_(std::move(pass)) {
    threads_.reserve(checkers_.size());
}

OrderedRun::~OrderedRun() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    workReady_.notify_all();
    headMoved_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

OrderedRun::Item::Item(OrderedRun& run) : run(run) { report.flow = this; }

void OrderedRun::Item::Grew(FileReport& grown) {
    if (grown.output.size() < lookAt) return;
    if (head) {
        run.pass_(grown.output);
        grown.output.clear();
        return;
    }
    run.Look(*this);
}

void OrderedRun::File(const SourceFile& file) {
    if (checkers_.size() == 1) {
        Item item(*this);
        item.head = true;
        checkers_.front()->Check(file, item.report);
        emit_(item.report);
        return;
    }
    auto item = std::make_unique<Item>(*this);
    item->isFile = true;
    item->file = file;
    Push(std::move(item));
}

void OrderedRun::Skipped(const std::string& displayPath, const std::string& note) {
    auto item = std::make_unique<Item>(*this);
    item->report.notes.push_back(SkippedNote(displayPath, note));
    item->done = true;
    if (checkers_.size() == 1) {
        emit_(item->report);
        return;
    }
    Push(std::move(item));
}

void OrderedRun::Unreadable(const std::string& displayPath, const std::string& reason) {
    auto item = std::make_unique<Item>(*this);
    item->report.notes.push_back(UnreadableNote(displayPath, reason));
    item->report.tally.unreadable = 1;
    item->done = true;
    if (checkers_.size() == 1) {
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
    if (isFile) {
        ++untakenFiles_;
        StartThreadsIfWanted();
        if (idleThreads_ > 0) workReady_.notify_one();
    }
    // A system that made no thread at all: the walk checks each file as it comes.
    const bool alone = threads_.empty() && threadsRefused_;
    EmitFinished(lock, alone ? 0 : kFilesInFlightPerJob * checkers_.size());
}

// The first file is kept for the walk's thread, in case it is the only one;
// past it, threads start until there is one for each file waiting. A system
// out of threads (a process limit) refuses some: the run goes on with the
// ones it made.
void OrderedRun::StartThreadsIfWanted() {
    while (!threadsRefused_ && threads_.size() < checkers_.size()) {
        const std::size_t keptForTheWalk = threads_.empty() ? 1 : 0;
        if (untakenFiles_ <= idleThreads_ + startingThreads_ + keptForTheWalk) return;
        FileChecker& checker = *checkers_[threads_.size()];
        try {
            threads_.emplace_back([this, &checker] { Work(checker); });
        } catch (...) {
            threadsRefused_ = true;
            return;
        }
        ++startingThreads_;
    }
}

// Hands on the finished items at the front; waits while more than
// keepAtMost are held. With no thread to wait for, the walk's thread checks
// the next file itself; all before it are handed on, so it is the head.
void OrderedRun::EmitFinished(std::unique_lock<std::mutex>& lock, std::size_t keepAtMost) {
    std::size_t bound = keepAtMost;
    for (;;) {
        while (!items_.empty() && items_.front()->done) {
            std::unique_ptr<Item> item = std::move(items_.front());
            items_.pop_front();
            if (firstUntaken_ > 0) --firstUntaken_;
            heldResults_ -= item->held;
            emitting_ = true;
            lock.unlock();
            emit_(item->report);
            lock.lock();
            emitting_ = false;
            if (waitingForHead_ > 0) headMoved_.notify_all();
        }
        if (items_.size() <= bound) return;
        // A file whose thread failed is never done.
        ThrowIfFailed();
        if (threads_.empty()) {
            if (Item* file = TakeFile()) {
                CheckTaken(lock, *checkers_.front(), *file);
                continue;
            }
        }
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
    --startingThreads_;
    for (;;) {
        if (stopping_) return;
        if (Item* item = TakeFile()) {
            CheckTaken(lock, checker, *item);
            continue;
        }
        ++idleThreads_;
        workReady_.wait(lock);
        --idleThreads_;
    }
}

// The oldest file no thread has taken, in walk order.
OrderedRun::Item* OrderedRun::TakeFile() {
    while (firstUntaken_ < items_.size() && !items_[firstUntaken_]->isFile) ++firstUntaken_;
    if (firstUntaken_ == items_.size()) return nullptr;
    --untakenFiles_;
    return items_[firstUntaken_++].get();
}

void OrderedRun::CheckTaken(std::unique_lock<std::mutex>& lock, FileChecker& checker, Item& item) {
    lock.unlock();
    checker.Check(item.file, item.report);
    lock.lock();
    if (!item.head) {
        heldResults_ += item.report.output.size() - item.held;
        item.held = item.report.output.size();
    }
    item.done = true;
    // Only the oldest file lets the walk go on.
    if (walkWaiting_ && items_.front().get() == &item) itemDone_.notify_one();
}

bool OrderedRun::IsHead(const Item& item) const {
    return !emitting_ && !items_.empty() && items_.front().get() == &item;
}

// On a checking thread, every kResultsPartBytes of a file behind the head:
// its results are counted as held, and past kHeldResultsBytes it waits to
// be the head. Once it is, what it holds passes on, and from then on each
// part as it is made.
void OrderedRun::Look(Item& item) {
    std::string& output = item.report.output;
    std::unique_lock<std::mutex> lock(mutex_);
    heldResults_ += output.size() - item.held;
    item.held = output.size();
    for (;;) {
        if (stopping_) {
            // Never handed on: the run fails.
            heldResults_ -= item.held;
            item.held = 0;
            item.lookAt = kResultsPartBytes;
            output.clear();
            return;
        }
        if (IsHead(item)) {
            heldResults_ -= item.held;
            item.held = 0;
            item.head = true;
            item.lookAt = kResultsPartBytes;
            lock.unlock();
            pass_(output);
            output.clear();
            return;
        }
        if (heldResults_ <= kHeldResultsBytes) {
            item.lookAt = output.size() + kResultsPartBytes;
            return;
        }
        ++waitingForHead_;
        headMoved_.wait(lock);
        --waitingForHead_;
    }
}

void OrderedRun::Finish() {
    if (checkers_.size() == 1) return;
    std::unique_lock<std::mutex> lock(mutex_);
    EmitFinished(lock, 0);
}

}  // namespace kardo_check

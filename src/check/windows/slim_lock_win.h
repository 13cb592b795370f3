// Windows only: a lock for std::lock_guard over Windows' slim reader/writer
// lock. Under Wine it waits in the process (a futex); std::mutex of
// mingw-w64's threads waits on an event, and every wait and wake is then a
// call to Wine's server, which the run's threads all queue for.
#pragma once

namespace kardo_check {

class SlimLock {
public:
    SlimLock() = default;
    SlimLock(const SlimLock&) = delete;
    SlimLock& operator=(const SlimLock&) = delete;

    void lock();
    void unlock();

private:
    void* srwLock_ = nullptr;  // an SRWLOCK, one pointer; SRWLOCK_INIT is all zero
};

}  // namespace kardo_check

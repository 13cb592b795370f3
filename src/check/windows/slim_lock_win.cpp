/*
 * Takes and releases an SRWLOCK, in exclusive mode only, kept in the class's pointer-sized member.
 */
#include "check/windows/slim_lock_win.h"

#include <windows.h>

namespace kardo_check {

static_assert(sizeof(SRWLOCK) == sizeof(void*), "an SRWLOCK is one pointer");

// Not recursive: a thread that holds the lock must not take it again.
void SlimLock::lock() { AcquireSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&srwLock_)); }

void SlimLock::unlock() { ReleaseSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&srwLock_)); }

}  // namespace kardo_check

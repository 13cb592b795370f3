// Why the system call just made failed, in the system's words.
#pragma once

#include <string>

namespace kardo_check {

// Right after the failed call, on the thread that made it: errno on Linux,
// GetLastError() on Windows ("No such file or directory", "Access is denied").
std::string LastSystemReason();

}  // namespace kardo_check

// The process's current folder, as the user's relative arguments start from.
#pragma once

#include <string>

namespace kardo_check {

// UTF-8; empty when the system cannot say it.
std::string WorkingFolder();

}  // namespace kardo_check

// The process's current folder, as the user's relative arguments start from.
#pragma once

#include <string>

namespace kardo_check {

// UTF-8; false with the system's reason when it cannot say it whole (Linux:
// a folder of more than PATH_MAX bytes, where getcwd fails; a folder that
// was deleted).
bool WorkingFolder(std::string& folder, std::string& reason);

}  // namespace kardo_check

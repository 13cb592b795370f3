// One run of kardo-check: the command line parsed, the settings loaded, every
// file of the walk checked in its order, the summary and the exit status.
#pragma once

#include <string>
#include <vector>

namespace kardo_check {

// arguments: without the program's name, UTF-8. Never throws: memory
// running out is one line on standard error and exit 2.
int RunCheck(const std::vector<std::string>& arguments);

}  // namespace kardo_check

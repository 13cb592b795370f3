// The notes of a file the run did not check, as the walk and the threads
// both say them: "PATH: skipped: WHY", "PATH: cannot read: REASON".
#pragma once

#include <string>

namespace kardo_check {

std::string SkippedNote(const std::string& displayPath, const std::string& why);
std::string UnreadableNote(const std::string& displayPath, const std::string& reason);

}  // namespace kardo_check

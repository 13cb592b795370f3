// A whole file's bytes, by a UTF-8 path, read-only.
#pragma once

#include <string>

namespace kardo_check {

// False with the system's reason ("Permission denied") when the file cannot
// be opened or read.
bool ReadWholeFile(const std::string& pathUtf8, std::string& bytes, std::string& reason);

}  // namespace kardo_check

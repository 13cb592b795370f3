// Standard output and standard error as the system holds them.
#pragma once

#include <string>
#include <string_view>

namespace kardo_check {

enum class StandardStream { kOutput, kError };

// A terminal (a Windows console), which shows text as it comes.
bool IsTerminal(StandardStream stream);

// All of utf8, or false with the system's reason; on a Windows console as
// its own wide characters (terminal is what IsTerminal said).
bool WriteWhole(StandardStream stream, bool terminal, std::string_view utf8, std::string& reason);

}  // namespace kardo_check

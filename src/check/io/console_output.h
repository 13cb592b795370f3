// Standard output and standard error as UTF-8 text: bytes to a pipe or a
// file; on a Windows console its own wide characters, which show UTF-8
// whatever the console's code page.
#pragma once

#include <string>
#include <string_view>

#include "check/io/standard_stream.h"

namespace kardo_check {

class ConsoleOutput {
public:
    explicit ConsoleOutput(StandardStream stream);
    ~ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    // Whole lines (or whole characters): a console write converts each call.
    void Write(std::string_view utf8);
    void Flush();
    bool IsTerminal() const { return terminal_; }

    // Once a write has failed (a full disk, a closed pipe or stream) nothing
    // more is written; failure() then says why.
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }

private:
    void WriteNow(std::string_view utf8);

    StandardStream stream_;
    bool terminal_ = false;
    bool failed_ = false;
    std::string failure_;
    std::string pending_;
};

}  // namespace kardo_check

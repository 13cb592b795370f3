#include "check/io/console_output.h"

namespace kardo_check {

namespace {

// Output is gathered up to this much before it is written: a run over a
// large tree writes many short lines.
constexpr std::size_t kPendingBytes = 1 << 16;

}  // namespace

ConsoleOutput::ConsoleOutput(StandardStream stream) : stream_(stream), terminal_(kardo_check::IsTerminal(stream)) {}

ConsoleOutput::~ConsoleOutput() { Flush(); }

void ConsoleOutput::Write(std::string_view utf8) {
    if (failed_) return;
    // Standard error, and a terminal, show each line as it comes.
    if (stream_ == StandardStream::kError || terminal_) {
        Flush();
        WriteNow(utf8);
        return;
    }
    pending_.append(utf8);
    if (pending_.size() >= kPendingBytes) Flush();
}

void ConsoleOutput::Flush() {
    if (pending_.empty()) return;
    WriteNow(pending_);
    pending_.clear();
}

void ConsoleOutput::WriteNow(std::string_view utf8) {
    if (failed_) return;
    failed_ = !WriteWhole(stream_, terminal_, utf8, failure_);
}

}  // namespace kardo_check

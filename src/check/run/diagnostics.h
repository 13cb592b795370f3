// Standard error of a run: the notes, each behind the program's name, and
// on a terminal a progress line kept beneath them.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "check/io/console_output.h"
#include "check/report/report.h"

namespace kardo_check {

extern const char kProgramPrefix[];

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point start);

class Diagnostics {
public:
    explicit Diagnostics(Clock::time_point start) : start_(start) {}

    void Note(const std::string& text);
    // Only on a terminal, once the run has lasted a moment.
    void Progress(const RunTally& tally);
    void ClearProgress();

private:
    ConsoleOutput error_{StandardStream::kError};
    Clock::time_point start_;
    double lastProgress_ = 0;
    std::size_t progressWidth_ = 0;
};

}  // namespace kardo_check

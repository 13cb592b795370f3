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
    // report: where SARIF keeps the notes too.
    Diagnostics(Clock::time_point start, ReportStream& report) : start_(start), report_(report) {}

    void Note(const std::string& text);
    // Only on a terminal, once the run has lasted a moment.
    void Progress(const RunTally& tally);
    void ClearProgress();

private:
    ConsoleOutput error_{StandardStream::kError};
    Clock::time_point start_;
    ReportStream& report_;
    double lastProgress_ = 0;
    std::size_t progressWidth_ = 0;
};

}  // namespace kardo_check

/*
 * Writes notes and the progress line to standard error, and passes the notes on to the report.
 * progressWidth_ remembers how much of the terminal line is in use, zero meaning none, so that
 * Note can wipe it first.
 */
#include "check/run/diagnostics.h"

#include "check/text/language.h"

namespace kardo_check {

namespace {

// A progress line only when the run lasts more than a moment, redrawn at
// most this often.
constexpr double kProgressDelaySeconds = 0.5;
constexpr double kProgressIntervalSeconds = 0.1;

}  // namespace

const char kProgramPrefix[] = "kardo-check: ";

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void Diagnostics::Note(const std::string& text) {
    ClearProgress();
    error_.Write(kProgramPrefix + text + "\n");
    report_.Note(text);
}

void Diagnostics::Progress(const RunTally& tally) {
    if (!error_.IsTerminal()) return;
    const double now = SecondsSince(start_);
    // After a line drawn at 0.75 seconds, a call at 0.80 draws nothing and one at 0.90 does.
    if (now < kProgressDelaySeconds || now - lastProgress_ < kProgressIntervalSeconds) return;
    lastProgress_ = now;
    std::string line = kProgramPrefix + Fill({"{1} files, {2} reference lines ...", "ファイル {1} 個、参照の行 {2} 行..."},
                                             {std::to_string(tally.files), std::to_string(tally.referenceLines)});
    const std::size_t width = line.size();
    // Blanks cover the rest of a longer line before: 50 bytes followed by 46 needs four.
    if (width < progressWidth_) line.append(progressWidth_ - width, ' ');
    progressWidth_ = width;
    error_.Write("\r" + line);
}

void Diagnostics::ClearProgress() {
    if (progressWidth_ == 0) return;
    error_.Write("\r" + std::string(progressWidth_, ' ') + "\r");
    progressWidth_ = 0;
}

}  // namespace kardo_check

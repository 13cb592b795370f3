/*
 * Turns file reports into the run's output: results go through the report stream to standard
 * output, notes go to the diagnostics, and counts gather in one tally. Construction writes the
 * stream's start, Results and Emit follow for each file in turn, and Finish closes the stream with
 * the final tally, so it has to come after the last Emit.
 */
#include "check/run/run_output.h"

#include "check/text/display_text.h"

namespace kardo_check {

void AddTally(const RunTally& part, RunTally& tally) {
    // A count added to RunTally needs its own line here, or it stays out of the run's totals.
    tally.files += part.files;
    tally.referenceLines += part.referenceLines;
    tally.found += part.found;
    tally.missing += part.missing;
    tally.unknown += part.unknown;
    tally.noise += part.noise;
    tally.warnings += part.warnings;
    tally.disabled += part.disabled;
    tally.ignored += part.ignored;
    tally.unreadable += part.unreadable;
    tally.skipped += part.skipped;
}

RunOutput::RunOutput(Diagnostics& diagnostics, ReportStream& stream, UseGraph* graph)
    : diagnostics_(diagnostics), stream_(stream), graph_(graph) {
    output_.Write(stream_.Start());
}

void RunOutput::Results(const std::string& part) {
    if (!part.empty()) output_.Write(stream_.Results(part));
}

void RunOutput::Emit(const FileReport& report) {
    // Parts passed on earlier were cleared from the report, so this writes only the remainder, and
    // nothing when that is empty.
    Results(report.output);
    std::string refused;
    // AddWalked is reached only with a graph and recorded uses; when it returns false, the text it
    // left in refused becomes a note.
    if (graph_ != nullptr && report.uses.recorded && !graph_->AddWalked(report.uses, refused)) {
        std::string shown;
        AppendDisplayUtf8(refused, shown);
        diagnostics_.Note(shown);
    }
    for (const std::string& note : report.notes) {
        std::string shown;
        AppendDisplayUtf8(note, shown);
        diagnostics_.Note(shown);
    }
    AddTally(report.tally, tally_);
    // A report that counts no checked file, such as a skipped one, moves no progress, but its
    // counts are already in the tally and show at the next call.
    if (report.tally.files > 0) diagnostics_.Progress(tally_);
}

bool RunOutput::Finish(std::string& failure) {
    output_.Write(stream_.End(tally_));
    // Flushed before failed() is asked, so that an error in writing the last held bytes is still
    // reported.
    output_.Flush();
    if (!output_.failed()) return true;
    failure = output_.failure();
    return false;
}

}  // namespace kardo_check

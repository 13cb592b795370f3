// Each file's report as the run hands it on, in the order of the walk: its
// lines on standard output, its notes on standard error, its counts added.
#pragma once

#include <string>

#include "check/io/console_output.h"
#include "check/report/report.h"
#include "check/run/diagnostics.h"
#include "check/run/ordered_run.h"
#include "check/uses/use_graph.h"

namespace kardo_check {

void AddTally(const RunTally& part, RunTally& tally);

class RunOutput {
public:
    // Writes the stream's start (TSV's header, SARIF's opening) at once.
    // graph: --used-by, --unused: each walked file's uses are added to it.
    RunOutput(Diagnostics& diagnostics, ReportStream& stream, UseGraph* graph = nullptr);

    // A part of a file's results, before the rest of its report.
    void Results(const std::string& part);
    void Emit(const FileReport& report);
    // Writes what is held; false, with the system's reason, when any of the
    // results could not be written.
    bool Finish(std::string& failure);
    const RunTally& tally() const { return tally_; }

private:
    Diagnostics& diagnostics_;
    ReportStream& stream_;
    UseGraph* graph_;
    ConsoleOutput output_{StandardStream::kOutput};
    RunTally tally_;
};

}  // namespace kardo_check

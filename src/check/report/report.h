// What a run says: one line per checked reference in the form the user
// chose, the count of everything, the summary and the exit status.
#pragma once

#include <cstddef>
#include <string>

#include "check/rule/document_check.h"

namespace kardo_check {

struct RunTally {
    std::size_t files = 0;           // read and checked, binary ones included
    std::size_t referenceLines = 0;  // checked reference lines
    std::size_t found = 0;
    std::size_t missing = 0;
    std::size_t unknown = 0;
    std::size_t warnings = 0;
    std::size_t unreadable = 0;
};

void CountLine(const LineResult& result, RunTally& tally);

// Exit statuses, as grep's: all well, something found wrong, an error of use
// or of reading.
constexpr int kExitAllFound = 0;
constexpr int kExitMissing = 1;
constexpr int kExitTrouble = 2;

int ExitStatus(const RunTally& tally, bool strict);

// "7 files, 12 reference lines: 10 found, 1 missing, 1 unknown; 2 warnings;
// 0 unreadable; 0.01 s", behind the program's name on standard error.
std::string SummaryLine(const RunTally& tally, double seconds);

// The command's status text for one candidate tried (UTF-8): "ﾃｷｽﾄ検索[成功]:CAND"
// or "ﾃｷｽﾄ検索[失敗]:CAND"; "?:CAND" when it depends on an unmapped folder.
void AppendTrailText(const CandidateTry& attempt, std::string& out);

// kDot: Graphviz, for --used-by only.
enum class OutputFormat { kMsvc, kGnu, kTsv, kJson, kDot };

struct ReportForm {
    OutputFormat format = OutputFormat::kMsvc;
    // The process's current folder (UTF-8): a resolved path below it is shown
    // from it when the file was reached by a relative path, as grep -r names
    // files; otherwise whole.
    std::string workingFolder;
};

// The lines of one result, each ending in '\n', appended to out. filePath:
// the file as reached from the argument (UTF-8).
void AppendResult(const ReportForm& form, const std::string& filePath, const LineResult& result, std::string& out);

}  // namespace kardo_check

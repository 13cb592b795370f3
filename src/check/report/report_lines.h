// What the forms share: the findings of one line and their messages, the
// numbers and paths as every form writes them. Internal to report/.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/report/report.h"

namespace kardo_check {

struct FindingLine {
    Finding finding;
    std::string message;  // UTF-8, shown: "copy TAXTABLE: not found (10 candidates tried)"
    bool ofReference;     // the reference's own finding, which its trail follows
};

// The findings of result the form shows, the reference's first, then each
// warning's; the found reference only with --found, no disabled or ignored one.
void CollectFindings(const ReportForm& form, const std::string& filePath, const LineResult& result,
                     std::vector<FindingLine>& out);

bool IsShown(const ReportForm& form, Finding finding);

void AppendNumber(std::size_t number, std::string& out);

// path from folder when it lies below it ("SRC/A.CBL" of "/w/SRC/A.CBL" from
// "/w"), else path whole.
std::string_view BelowFolder(std::string_view folder, std::string_view path);

// The resolved path as the forms show it (ReportForm::workingFolder).
std::string_view ShownResolvedPath(const ReportForm& form, const std::string& filePath, std::string_view resolved);

bool IsAbsolutePath(std::string_view path);
bool IsSeparator(char c);

// A TSV field: the bytes shown as the display shows them, a byte that is
// no character as \xHH; a run of the name's own backslashes right before an
// x or such an escape doubled (as a command line doubles them before a
// quote), so that a reader tells every escape from the name, while the
// separators of a path stay as they are.
enum class FieldBytes { kCp932, kUtf8 };
void AppendTsvField(std::string_view bytes, FieldBytes encoding, std::string& out);

// The forms of report/, each in a file of its own.
void AppendDiagnostic(const ReportForm& form, const std::string& filePath, const LineResult& result, std::string& out);
void AppendGithub(const ReportForm& form, const std::string& filePath, const LineResult& result, std::string& out);
void AppendTsv(const ReportForm& form, const std::string& filePath, const LineResult& result, std::string& out);
void AppendTsvHeader(std::string& out);
void AppendJson(const ReportForm& form, const std::string& filePath, const LineResult& result, std::string& out);
void AppendJsonSummary(const RunTally& tally, std::string& out);
// Each result behind a comma; ReportStream drops the first one.
void AppendSarifResults(const ReportForm& form, const std::string& filePath, const LineResult& result,
                        std::string& out);
void AppendSarifStart(const ReportForm& form, std::string& out);
void AppendSarifEnd(const std::vector<std::string>& notes, std::size_t notesLeftOut, bool successful,
                    std::string& out);

}  // namespace kardo_check

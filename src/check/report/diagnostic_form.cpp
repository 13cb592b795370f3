// The forms a person, an editor or a compiler's problem matcher reads:
// "FILE(LINE): SEVERITY: MESSAGE [ID]" (MSVC, which the editor's output bar
// jumps from) and "FILE:LINE:COLUMN: SEVERITY: MESSAGE [ID]" (GNU, as GCC
// writes [-Wname]).
#include "check/report/report_lines.h"
#include "check/text/display_text.h"

namespace kardo_check {

namespace {

constexpr char kTrailIndent[] = "    ";

void AppendLocation(OutputFormat format, const std::string& file, const LineResult& result, std::string& out) {
    AppendDisplayUtf8(file, out);
    if (format == OutputFormat::kGnu) {
        out += ':';
        AppendNumber(result.line, out);
        out += ':';
        AppendNumber(result.column, out);
        out += ": ";
        return;
    }
    out += '(';
    AppendNumber(result.line, out);
    out += "): ";
}

}  // namespace

void AppendDiagnostic(const ReportForm& form, const std::string& filePath, const LineResult& result, std::string& out) {
    std::vector<FindingLine> findings;
    CollectFindings(form, filePath, result, findings);
    for (const FindingLine& finding : findings) {
        AppendLocation(form.format, filePath, result, out);
        out += SeverityWord(FindingSeverity(finding.finding));
        out += ": ";
        out += finding.message;
        out += " [";
        out += FindingId(finding.finding);
        out += "]\n";
        if (!finding.ofReference) continue;
        for (const CandidateTry& attempt : result.trail) {
            out += kTrailIndent;
            AppendTrailText(attempt, out);
            out += '\n';
        }
    }
}

}  // namespace kardo_check

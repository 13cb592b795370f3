// Tab-separated, one reference line a line, for scripts:
// FILE LINE KEYWORD NAME CANDIDATE, '-' for none found, '?' for unknown;
// a header line with --header.
#include "check/report/report_lines.h"
#include "check/rule/reference_kind.h"

namespace kardo_check {

namespace {

constexpr char kTsvMissing[] = "-";
constexpr char kTsvUnknown[] = "?";
constexpr char kTsvHeader[] = "file\tline\tkeyword\tname\tcandidate\n";

}  // namespace

void AppendTsvHeader(std::string& out) { out += kTsvHeader; }

void AppendTsv(const ReportForm&, const std::string& filePath, const LineResult& result, std::string& out) {
    if (!result.isReference) return;
    AppendTsvField(filePath, FieldBytes::kUtf8, out);
    out += '\t';
    AppendNumber(result.line, out);
    out += '\t';
    out += KindWord(result.kind);
    out += '\t';
    AppendTsvField(result.name, FieldBytes::kCp932, out);
    out += '\t';
    switch (result.outcome) {
        case Existence::kExists: AppendTsvField(result.candidate, FieldBytes::kCp932, out); break;
        case Existence::kMissing: out += kTsvMissing; break;
        case Existence::kUnknown: out += kTsvUnknown; break;
    }
    out += '\n';
}

}  // namespace kardo_check

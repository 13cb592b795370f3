// GitHub Actions' workflow commands, one a finding, which the job's log
// shows as annotations: "::error title=ID,file=F,line=L,col=C::MESSAGE",
// escaped as the actions toolkit escapes them.
#include "check/report/report_lines.h"
#include "check/text/display_text.h"

namespace kardo_check {

namespace {

// An annotation's word for each severity.
const char* CommandWord(Severity severity) {
    switch (severity) {
        case Severity::kError: return "error";
        case Severity::kWarning: return "warning";
        case Severity::kNote: return "notice";
    }
    return "notice";
}

// The message: '%', CR and LF as %25, %0D, %0A; a property's value also ':'
// and ',', which would end it.
void AppendEscaped(std::string_view text, bool property, std::string& out) {
    for (const char c : text) {
        if (c == '%') {
            out += "%25";
        } else if (c == '\r') {
            out += "%0D";
        } else if (c == '\n') {
            out += "%0A";
        } else if (property && c == ':') {
            out += "%3A";
        } else if (property && c == ',') {
            out += "%2C";
        } else {
            out += c;
        }
    }
}

// The file with '/' between its folders, as GitHub names a repository's
// files; a name that does not show as written keeps its escapes.
std::string FileProperty(const std::string& filePath) {
    std::string shown;
    AppendDisplayUtf8(filePath, shown);
    if (!ShowsAsWritten(filePath)) return shown;
    for (char& c : shown) {
        if (c == '\\') c = '/';
    }
    return shown;
}

// One command; column 0 names none.
void AppendCommand(Severity severity, std::string_view title, const std::string& file, std::size_t line,
                   std::size_t column, std::string_view message, std::string& out) {
    out += "::";
    out += CommandWord(severity);
    out += " title=";
    AppendEscaped(title, true, out);
    out += ",file=";
    AppendEscaped(file, true, out);
    out += ",line=";
    AppendNumber(line, out);
    if (column > 0) {
        out += ",col=";
        AppendNumber(column, out);
    }
    out += "::";
    AppendEscaped(message, false, out);
    out += '\n';
}

}  // namespace

void AppendGithub(const ReportForm& form, const std::string& filePath, const LineResult& result, std::string& out) {
    std::vector<FindingLine> findings;
    CollectFindings(form, filePath, result, findings);
    if (findings.empty()) return;
    const std::string file = FileProperty(filePath);
    for (const FindingLine& finding : findings) {
        AppendCommand(FindingSeverity(finding.finding), FindingId(finding.finding), file, result.line, result.column,
                      finding.message, out);
    }
}

void AppendGithubAnswer(const AnswerRecord& answer, std::string& out) {
    AppendCommand(answer.level, answer.ruleId, FileProperty(answer.at.file), answer.at.line, 0, answer.message, out);
}

}  // namespace kardo_check

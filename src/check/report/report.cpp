#include "check/report/report.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "check/text/display_text.h"
#include "check/rule/reference_kind.h"
#include "check/text/utf.h"
#include "core/status_texts.h"

namespace kardo_check {

namespace {

constexpr char kFormatArgument[] = "%s";
constexpr char kUnknownTrailPrefix[] = "?:";
constexpr char kTrailIndent[] = "    ";
constexpr char kTsvMissing[] = "-";
constexpr char kTsvUnknown[] = "?";
// The digits of a std::size_t, with room to spare.
constexpr std::size_t kNumberCapacity = 24;

void AppendNumber(std::size_t number, std::string& out) {
    char digits[kNumberCapacity];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, written.ptr);
}

// "FILE(LINE): " or "FILE:LINE: ".
void AppendLocation(OutputFormat format, const std::string& file, std::size_t line, std::string& out) {
    AppendDisplayUtf8(file, out);
    out += format == OutputFormat::kGnu ? ":" : "(";
    AppendNumber(line, out);
    out += format == OutputFormat::kGnu ? ": " : "): ";
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsAbsolutePath(const std::string& path) {
    if (!path.empty() && IsSeparator(path[0])) return true;
    return path.size() >= 2 && path[1] == ':';
}

std::string_view ShownResolvedPath(const ReportForm& form, const std::string& filePath, std::string_view resolved) {
    const std::string& folder = form.workingFolder;
    if (IsAbsolutePath(filePath) || folder.empty() || resolved.size() <= folder.size() + 1) return resolved;
    if (resolved.compare(0, folder.size(), folder) != 0) return resolved;
    // The root folder ends in its separator already.
    if (IsSeparator(folder.back())) return resolved.substr(folder.size());
    if (!IsSeparator(resolved[folder.size()])) return resolved;
    return resolved.substr(folder.size() + 1);
}

// "1 file", "2 files".
std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Tried(int count) { return Counted(static_cast<std::size_t>(count), "candidate tried", "candidates tried"); }

// The status text of the command, its "%s" filled as sprintf fills it.
std::string StatusText(const char* format, const std::string& candidate) {
    std::string text = format;
    const std::size_t at = text.find(kFormatArgument);
    if (at != std::string::npos) text.replace(at, sizeof kFormatArgument - 1, candidate);
    return text;
}

void AppendWhat(const LineResult& result, std::string& out) {
    out += KindWord(result.kind);
    out += ' ';
    AppendDisplayCp932(result.name, out);
}

void AppendDiagnostic(const ReportForm& form, const std::string& file, const LineResult& result, std::string& out) {
    if (result.isReference) {
        AppendLocation(form.format, file, result.line, out);
        switch (result.outcome) {
            case Existence::kExists:
                AppendWhat(result, out);
                out += ": ";
                AppendDisplayCp932(result.candidate, out);
                out += " -> ";
                AppendDisplayUtf8(ShownResolvedPath(form, file, result.resolvedPath), out);
                out += '\n';
                break;
            case Existence::kMissing:
                out += "error: ";
                AppendWhat(result, out);
                out += ": not found (";
                out += Tried(result.tried);
                out += ")\n";
                break;
            case Existence::kUnknown:
                out += "unknown: ";
                AppendWhat(result, out);
                out += ": depends on ";
                AppendDisplayUtf8(Utf16ToUtf8(result.unmappedPrefix), out);
                out += ", which no --map names\n";
                break;
        }
        for (const CandidateTry& attempt : result.trail) {
            out += kTrailIndent;
            AppendTrailText(attempt, out);
            out += '\n';
        }
    }
    for (const LineWarning& warning : result.warnings) {
        AppendLocation(form.format, file, result.line, out);
        out += "warning: ";
        out += warning.message;
        out += '\n';
    }
}

void AppendTsv(const std::string& file, const LineResult& result, std::string& out) {
    if (!result.isReference) return;
    AppendDisplayUtf8(file, out);
    out += '\t';
    AppendNumber(result.line, out);
    out += '\t';
    out += KindWord(result.kind);
    out += '\t';
    AppendDisplayCp932(result.name, out);
    out += '\t';
    switch (result.outcome) {
        case Existence::kExists: AppendDisplayCp932(result.candidate, out); break;
        case Existence::kMissing: out += kTsvMissing; break;
        case Existence::kUnknown: out += kTsvUnknown; break;
    }
    out += '\n';
}

const char* StatusWord(const LineResult& result) {
    if (!result.isReference) return "none";
    switch (result.outcome) {
        case Existence::kExists: return "found";
        case Existence::kMissing: return "missing";
        case Existence::kUnknown: return "unknown";
    }
    return "none";
}

// A JSON string of text as DisplayCp932 or DisplayUtf8 shows it.
void AppendJsonCp932(std::string_view bytes, std::string& out) {
    out += '"';
    const std::size_t from = out.size();
    AppendDisplayCp932(bytes, out);
    EscapeJsonFrom(from, out);
    out += '"';
}

void AppendJsonUtf8(std::string_view text, std::string& out) {
    out += '"';
    const std::size_t from = out.size();
    AppendDisplayUtf8(text, out);
    EscapeJsonFrom(from, out);
    out += '"';
}

void AppendJson(const ReportForm& form, const std::string& file, const LineResult& result, std::string& out) {
    const bool found = result.isReference && result.outcome == Existence::kExists;
    out += "{\"file\":";
    AppendJsonUtf8(file, out);
    out += ",\"line\":";
    AppendNumber(result.line, out);
    out += ",\"keyword\":";
    if (result.isReference) {
        AppendJsonString(KindWord(result.kind), out);
    } else {
        out += "null";
    }
    out += ",\"name\":";
    if (result.isReference) {
        AppendJsonCp932(result.name, out);
    } else {
        out += "null";
    }
    out += ",\"candidate\":";
    if (found) {
        AppendJsonCp932(result.candidate, out);
    } else {
        out += "null";
    }
    out += ",\"resolved\":";
    if (found) {
        AppendJsonUtf8(ShownResolvedPath(form, file, result.resolvedPath), out);
    } else {
        out += "null";
    }
    out += ",\"status\":";
    AppendJsonString(StatusWord(result), out);
    out += ",\"tried\":";
    AppendNumber(static_cast<std::size_t>(result.tried), out);
    out += ",\"warnings\":[";
    for (std::size_t i = 0; i < result.warnings.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"kind\":";
        AppendJsonString(WarningWord(result.warnings[i].kind), out);
        out += ",\"message\":";
        AppendJsonUtf8(result.warnings[i].message, out);
        out += '}';
    }
    out += "]}\n";
}

}  // namespace

void CountLine(const LineResult& result, RunTally& tally) {
    tally.warnings += result.warnings.size();
    if (!result.isReference) return;
    ++tally.referenceLines;
    switch (result.outcome) {
        case Existence::kExists: ++tally.found; break;
        case Existence::kMissing: ++tally.missing; break;
        case Existence::kUnknown: ++tally.unknown; break;
    }
}

int ExitStatus(const RunTally& tally, bool strict) {
    if (tally.unreadable > 0) return kExitTrouble;
    if (tally.missing > 0 || tally.unknown > 0) return kExitMissing;
    if (strict && tally.warnings > 0) return kExitMissing;
    return kExitAllFound;
}

std::string SummaryLine(const RunTally& tally, double seconds) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f s", seconds);
    return Counted(tally.files, "file", "files") + ", " + Counted(tally.referenceLines, "reference line", "reference lines") +
           ": " + std::to_string(tally.found) + " found, " + std::to_string(tally.missing) + " missing, " +
           std::to_string(tally.unknown) + " unknown; " + Counted(tally.warnings, "warning", "warnings") + "; " +
           std::to_string(tally.unreadable) + " unreadable; " + time;
}

void AppendTrailText(const CandidateTry& attempt, std::string& out) {
    switch (attempt.existence) {
        case Existence::kExists: AppendDisplayCp932(StatusText(kFoundFormat, attempt.candidate), out); return;
        case Existence::kMissing: AppendDisplayCp932(StatusText(kNotFoundFormat, attempt.candidate), out); return;
        case Existence::kUnknown: break;
    }
    out += kUnknownTrailPrefix;
    AppendDisplayCp932(attempt.candidate, out);
}

void AppendResult(const ReportForm& form, const std::string& filePath, const LineResult& result, std::string& out) {
    switch (form.format) {
        case OutputFormat::kMsvc:
        case OutputFormat::kGnu: AppendDiagnostic(form, filePath, result, out); break;
        case OutputFormat::kTsv: AppendTsv(filePath, result, out); break;
        case OutputFormat::kJson: AppendJson(form, filePath, result, out); break;
        case OutputFormat::kDot: break;
    }
}

}  // namespace kardo_check

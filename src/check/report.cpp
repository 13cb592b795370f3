/*
 * Turns the result of a checked line into text in the chosen output format, and the run's counts
 * into a summary and an exit status. AppendResult picks the form and appends to the caller's
 * string; it counts nothing, so the caller also passes each result to CountLine before it asks for
 * SummaryLine or ExitStatus. No state is kept between calls. Names and candidates pass through the
 * CP932 display function and file paths through the UTF-8 one, so a new field must use the one
 * that fits its encoding.
 */
#include "check/report.h"

#include <cstdio>

#include "check/display_text.h"
#include "check/reference_kind.h"
#include "check/utf.h"
#include "core/status_texts.h"

namespace kardo_check {

namespace {

constexpr char kFormatArgument[] = "%s";
constexpr char kUnknownTrailPrefix[] = "?:";
constexpr char kTrailIndent[] = "    ";
constexpr char kTsvMissing[] = "-";
constexpr char kTsvUnknown[] = "?";

// "FILE(LINE): " or "FILE:LINE: ".
std::string Location(OutputFormat format, const std::string& file, std::size_t line) {
    const std::string shown = DisplayUtf8(file);
    if (format == OutputFormat::kGnu) return shown + ":" + std::to_string(line) + ": ";
    return shown + "(" + std::to_string(line) + "): ";
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Accepts both separators and a drive prefix on either platform; "C:name" counts as absolute too.
bool IsAbsolutePath(const std::string& path) {
    if (!path.empty() && IsSeparator(path[0])) return true;
    return path.size() >= 2 && path[1] == ':';
}

// Shows a resolved path the way the user named the file: when that was relative, the working
// folder is cut off. With folder "/w", "/w/lib/A" becomes "lib/A". The comparison is by exact
// bytes, so a folder spelled in another case leaves the path whole.
std::string ShownResolvedPath(const ReportForm& form, const std::string& filePath, const std::string& resolved) {
    const std::string& folder = form.workingFolder;
    // The size test guarantees that something is left after the folder and its separator, and that
    // the index used below is in range.
    if (IsAbsolutePath(filePath) || folder.empty() || resolved.size() <= folder.size() + 1) return resolved;
    if (resolved.compare(0, folder.size(), folder) != 0) return resolved;
    // The root folder ends in its separator already.
    if (IsSeparator(folder.back())) return resolved.substr(folder.size());
    // Keeps a folder from matching half a name: "/work/A" starts with "/w" but does not lie in it.
    if (!IsSeparator(resolved[folder.size()])) return resolved;
    return resolved.substr(folder.size() + 1);
}

std::string Tried(int count) { return std::to_string(count) + (count == 1 ? " candidate tried" : " candidates tried"); }

// The status text of the command, its "%s" filled as sprintf fills it.
std::string StatusText(const char* format, const std::string& candidate) {
    std::string text = format;
    const std::size_t at = text.find(kFormatArgument);
    // sizeof counts the closing NUL, hence the minus 1. The inserted candidate is not searched
    // again, so a '%' in a file name stays as it is.
    if (at != std::string::npos) text.replace(at, sizeof kFormatArgument - 1, candidate);
    return text;
}

// A found reference has no severity word, while the other outcomes say "error: " or "unknown: ".
// The trail follows its reference on indented lines without a location of their own.
void AppendDiagnostic(const ReportForm& form, const std::string& file, const LineResult& result, std::string& out) {
    const std::string where = Location(form.format, file, result.line);
    if (result.isReference) {
        const std::string what = std::string(KindWord(result.kind)) + " " + DisplayCp932(result.name);
        switch (result.outcome) {
            case Existence::kExists:
                out += where + what + ": " + DisplayCp932(result.candidate) + " -> " +
                       DisplayUtf8(ShownResolvedPath(form, file, result.resolvedPath)) +
                       "\n";
                break;
            case Existence::kMissing:
                out += where + "error: " + what + ": not found (" + Tried(result.tried) + ")\n";
                break;
            case Existence::kUnknown:
                out += where + "unknown: " + what + ": depends on " + DisplayUtf8(Utf16ToUtf8(result.unmappedPrefix)) +
                       ", which no --map names\n";
                break;
        }
        for (const CandidateTry& attempt : result.trail) out += kTrailIndent + TrailText(attempt) + "\n";
    }
    // Outside the reference block, because a line that holds no reference can still carry
    // warnings.
    for (const LineWarning& warning : result.warnings) out += where + "warning: " + warning.message + "\n";
}

// Five columns: file, line, keyword, name, candidate. The last holds "-" for a missing reference
// and "?" for an unknown one, so the number of columns stays the same. Warnings do not appear in
// this form.
void AppendTsv(const std::string& file, const LineResult& result, std::string& out) {
    if (!result.isReference) return;
    out += DisplayUtf8(file);
    out += '\t';
    out += std::to_string(result.line);
    out += '\t';
    out += KindWord(result.kind);
    out += '\t';
    out += DisplayCp932(result.name);
    out += '\t';
    switch (result.outcome) {
        case Existence::kExists: out += DisplayCp932(result.candidate); break;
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

// Writes one object on a line of its own, with the same keys for each result. What does not apply
// is null rather than left out: keyword and name without a reference, candidate and resolved
// unless it was found.
void AppendJson(const ReportForm& form, const std::string& file, const LineResult& result, std::string& out) {
    const bool found = result.isReference && result.outcome == Existence::kExists;
    out += "{\"file\":" + JsonString(DisplayUtf8(file));
    out += ",\"line\":" + std::to_string(result.line);
    out += ",\"keyword\":" + (result.isReference ? JsonString(KindWord(result.kind)) : std::string("null"));
    out += ",\"name\":" + (result.isReference ? JsonString(DisplayCp932(result.name)) : std::string("null"));
    out += ",\"candidate\":" + (found ? JsonString(DisplayCp932(result.candidate)) : std::string("null"));
    out += ",\"resolved\":" + (found ? JsonString(DisplayUtf8(ShownResolvedPath(form, file, result.resolvedPath))) : std::string("null"));
    out += ",\"status\":" + JsonString(StatusWord(result));
    out += ",\"tried\":" + std::to_string(result.tried);
    out += ",\"warnings\":[";
    for (std::size_t i = 0; i < result.warnings.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"kind\":" + JsonString(WarningWord(result.warnings[i].kind)) +
               ",\"message\":" + JsonString(DisplayUtf8(result.warnings[i].message)) + "}";
    }
    out += "]}\n";
}

}  // namespace

// Warnings are added before the reference test, so those on other lines count as well. The files
// and unreadable counts are not touched here; the caller keeps them.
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

// The order sets the priority: one unreadable file gives kExitTrouble even when references are
// missing too. An unknown reference weighs as much as a missing one, and warnings matter under
// strict alone.
int ExitStatus(const RunTally& tally, bool strict) {
    if (tally.unreadable > 0) return kExitTrouble;
    if (tally.missing > 0 || tally.unknown > 0) return kExitMissing;
    if (strict && tally.warnings > 0) return kExitMissing;
    return kExitAllFound;
}

std::string SummaryLine(const RunTally& tally, double seconds) {
    char time[32];
    // snprintf cuts the text at the buffer's size; 1.234 seconds gives "1.23 s".
    std::snprintf(time, sizeof time, "%.2f s", seconds);
    return std::to_string(tally.files) + " files, " + std::to_string(tally.referenceLines) +
           " reference lines: " + std::to_string(tally.found) + " found, " + std::to_string(tally.missing) +
           " missing, " + std::to_string(tally.unknown) + " unknown; " + std::to_string(tally.warnings) +
           " warnings; " + std::to_string(tally.unreadable) + " unreadable; " + time;
}

// The command's format is filled first and the whole text converted afterwards, so format and
// candidate are both read as CP932. An unknown candidate has no such format and gets the "?:"
// prefix.
std::string TrailText(const CandidateTry& attempt) {
    switch (attempt.existence) {
        case Existence::kExists: return DisplayCp932(StatusText(kFoundFormat, attempt.candidate));
        case Existence::kMissing: return DisplayCp932(StatusText(kNotFoundFormat, attempt.candidate));
        case Existence::kUnknown: break;
    }
    return kUnknownTrailPrefix + DisplayCp932(attempt.candidate);
}

void AppendResult(const ReportForm& form, const std::string& filePath, const LineResult& result, std::string& out) {
    switch (form.format) {
        case OutputFormat::kMsvc:
        // Both forms share one function; Location alone tells them apart.
        case OutputFormat::kGnu: AppendDiagnostic(form, filePath, result, out); break;
        case OutputFormat::kTsv: AppendTsv(filePath, result, out); break;
        case OutputFormat::kJson: AppendJson(form, filePath, result, out); break;
    }
}

}  // namespace kardo_check

// JSON Lines, for scripts: one record a checked line ("type":"reference"),
// every reference line among them, and a summary record at the end.
#include "check/report/report_lines.h"
#include "check/rule/reference_kind.h"
#include "check/text/display_text.h"

namespace kardo_check {

namespace {

const char* StatusWord(const LineResult& result) {
    if (!result.isReference) return "none";
    switch (result.outcome) {
        case Existence::kExists: return "found";
        case Existence::kMissing: return "missing";
        case Existence::kUnknown: return "unknown";
    }
    return "none";
}

// A JSON string of code page 932 bytes as AppendDisplayCp932 shows them.
void AppendJsonCp932(std::string_view bytes, std::string& out) {
    out += '"';
    const std::size_t from = out.size();
    AppendDisplayCp932(bytes, out);
    EscapeJsonFrom(from, out);
    out += '"';
}

// "field":"PATH" and, for a path that does not show as written, its bytes in
// hex after it ("field_bytes"): the string alone cannot tell a byte that is
// not UTF-8 from a name that spells its escape.
void AppendJsonPath(const char* field, std::string_view path, std::string& out) {
    out += '"';
    out += field;
    out += "\":";
    AppendJsonShownUtf8(path, out);
    if (ShowsAsWritten(path)) return;
    out += ",\"";
    out += field;
    out += "_bytes\":\"";
    AppendHexBytes(path, out);
    out += '"';
}

void AppendCount(const char* field, std::size_t count, std::string& out) {
    out += ",\"";
    out += field;
    out += "\":";
    AppendNumber(count, out);
}

}  // namespace

void AppendJson(const ReportForm& form, const std::string& filePath, const LineResult& result, std::string& out) {
    std::size_t warnings = 0;
    for (const LineWarning& warning : result.warnings) {
        if (IsShown(form, FindingOfWarning(warning.kind))) ++warnings;
    }
    if (!result.isReference && warnings == 0) return;
    const bool found = result.isReference && result.outcome == Existence::kExists;
    out += "{\"type\":\"reference\",";
    AppendJsonPath("file", filePath, out);
    out += ",\"line\":";
    AppendNumber(result.line, out);
    out += ",\"column\":";
    AppendNumber(result.column, out);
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
    out += ',';
    if (found) {
        AppendJsonPath("resolved", ShownResolvedPath(form, filePath, result.resolvedPath), out);
    } else {
        out += "\"resolved\":null";
    }
    out += ",\"status\":";
    AppendJsonString(StatusWord(result), out);
    // The command's answer stays in status; the run's --ignore beside it, as
    // --disable leaves status as it is.
    if (IsIgnored(form, result)) out += ",\"ignored\":true";
    out += ",\"tried\":";
    AppendNumber(static_cast<std::size_t>(result.tried), out);
    // Only a noise line checked with --keep-noise says why it is noise.
    if (result.isReference && result.noise != NoiseReason::kNone) {
        out += ",\"noise\":";
        AppendJsonString(NoiseWord(result.noise), out);
    }
    out += ",\"warnings\":[";
    bool first = true;
    for (const LineWarning& warning : result.warnings) {
        if (!IsShown(form, FindingOfWarning(warning.kind))) continue;
        if (!first) out += ',';
        first = false;
        out += "{\"kind\":";
        AppendJsonString(WarningWord(warning.kind), out);
        out += ",\"message\":";
        // JSON is the same in both languages: scripts compare its texts.
        AppendJsonShownUtf8(EnglishMessage(warning), out);
        out += '}';
    }
    out += "]}\n";
}

void AppendJsonSummary(const RunTally& tally, std::string& out) {
    out += "{\"type\":\"summary\"";
    AppendCount("files", tally.files, out);
    AppendCount("reference_lines", tally.referenceLines, out);
    AppendCount("found", tally.found, out);
    AppendCount("missing", tally.missing, out);
    AppendCount("unknown", tally.unknown, out);
    AppendCount("noise_lines", tally.noise, out);
    AppendCount("warnings", tally.warnings, out);
    AppendCount("disabled", tally.disabled, out);
    AppendCount("ignored", tally.ignored, out);
    AppendCount("unreadable", tally.unreadable, out);
    AppendCount("skipped", tally.skipped, out);
    out += "}\n";
}

}  // namespace kardo_check

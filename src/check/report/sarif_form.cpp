// SARIF 2.1.0, the form code-scanning services and editors read: one run,
// its tool's rules (one per finding id), a result per finding, and the
// notes about the run as the invocation's notifications.
#include <cstdio>

#include "check/report/report_lines.h"
#include "check/text/display_text.h"
#include "check/text/language.h"

namespace kardo_check {

namespace {

// Writes the log straight into the caller's string as JSON fragments, with no document tree behind
// them. AppendSarifStart opens the log, the run and its results array, the result writers add to
// that array, and AppendSarifEnd closes everything, so the output is valid JSON only in that
// order. A result names its rule twice, by id and by index, and the index relies on the order in
// which AppendSarifStart lists the rules. Paths go through AppendArtifact, which ties relative
// ones to the base declared at the start.
constexpr char kToolName[] = "kardo-check";
constexpr char kSchema[] = "https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/sarif-schema-2.1.0.json";
// The base of the relative artifact URIs: the working folder.
constexpr char kBaseId[] = "WORKDIR";
constexpr char kFileScheme[] = "file://";
// The column counts code page 932 characters, each one code point.
constexpr char kColumnKind[] = "unicodeCodePoints";

// Plain ASCII ranges, so the answer does not hang on the locale as isalnum's would. Bytes from
// 0x80 up fail every test, which is why UTF-8 text gets encoded byte by byte.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// A path's bytes as a URI path: '/' between the folders, every other byte
// but the unreserved ones percent-encoded (a byte that is not UTF-8 too).
void AppendUriPath(std::string_view path, std::string& out) {
    for (const char c : path) {
        // Unsigned before formatting: a negative char would widen to something like FFFFFFE3, and
        // the buffer would cut that to "%FF".
        const unsigned char byte = static_cast<unsigned char>(c);
        if (IsSeparator(c)) {
            out += '/';
        } else if (IsUnreserved(byte)) {
            out += c;
        } else {
            // Room for '%', two hex digits and the terminating zero: a space becomes "%20".
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
}

// An absolute path as a file URI: file:///w/x, file:///C:/w/x, and a
// share's \\server\share\x as file://server/share/x.
std::string FileUri(std::string_view path) {
    std::string uri = kFileScheme;
    // The scheme already ends in two slashes, so the path's own two are dropped and the server's
    // name lands in the authority position. This test comes first, since such a path also starts
    // with a separator.
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        AppendUriPath(path.substr(2), uri);
        return uri;
    }
    if (path.size() >= 2 && path[1] == ':') {
        uri += '/';
        // The drive is copied as it is, because AppendUriPath would turn its colon into "%3A".
        uri.append(path.substr(0, 2));
        path.remove_prefix(2);
    }
    if (path.empty() || !IsSeparator(path[0])) uri += '/';
    AppendUriPath(path, uri);
    return uri;
}

// The field name goes out unescaped, so it must be a plain literal; only the text is escaped.
// Commas are the caller's business.
void AppendText(const char* field, std::string_view text, std::string& out) {
    out += '"';
    out += field;
    out += "\":{\"text\":";
    AppendJsonShownUtf8(text, out);
    out += '}';
}

void AppendRule(Finding finding, std::string& out) {
    out += "{\"id\":";
    AppendJsonString(FindingId(finding), out);
    out += ',';
    AppendText("shortDescription", FindingSummary(finding), out);
    out += ',';
    AppendText("fullDescription", FindingDescription(finding), out);
    out += ",\"defaultConfiguration\":{\"level\":";
    AppendJsonString(SeverityWord(FindingSeverity(finding)), out);
    out += "}}";
}

// The same object as AppendRule writes, but filled from an entry the form carries instead of from
// the Finding enum.
void AppendAnswerRule(const AnswerRule& rule, std::string& out) {
    out += "{\"id\":";
    AppendJsonString(rule.id, out);
    out += ',';
    AppendText("shortDescription", Say(rule.summary), out);
    out += ',';
    AppendText("fullDescription", Say(rule.description), out);
    out += ",\"defaultConfiguration\":{\"level\":";
    AppendJsonString(SeverityWord(rule.level), out);
    out += "}}";
}

// "SRC/A.CBL" stays relative and names kBaseId as its base; an absolute path becomes a complete
// URI and needs none.
void AppendArtifact(const std::string& filePath, std::string& out) {
    out += "\"artifactLocation\":{\"uri\":";
    if (IsAbsolutePath(filePath)) {
        AppendJsonString(FileUri(filePath), out);
    } else {
        std::string uri;
        AppendUriPath(filePath, uri);
        AppendJsonString(uri, out);
        out += ",\"uriBaseId\":";
        AppendJsonString(kBaseId, out);
    }
    out += '}';
}

// A place as a physical location: its line as the region, none for the file
// as a whole.
void AppendPhysicalLocation(const AnswerPlace& place, std::string& out) {
    out += "\"physicalLocation\":{";
    AppendArtifact(place.file, out);
    if (place.line > 0) {
        out += ",\"region\":{\"startLine\":";
        AppendNumber(place.line, out);
        out += '}';
    }
    out += '}';
}

void AppendPlaceLocation(const AnswerPlace& place, std::string& out) {
    out += '{';
    AppendPhysicalLocation(place, out);
    out += ',';
    AppendText("message", place.message, out);
    out += '}';
}

}  // namespace

// Starts with a comma like the results of AppendSarifResults. The ruleIndex is written as given,
// so it must count through the whole rules array, in which the answer rules follow the
// kFindingCount findings.
void AppendSarifAnswer(const AnswerRecord& answer, std::string& out) {
    out += ",{\"ruleId\":";
    AppendJsonString(answer.ruleId, out);
    out += ",\"ruleIndex\":";
    AppendNumber(answer.ruleIndex, out);
    out += ",\"level\":";
    AppendJsonString(SeverityWord(answer.level), out);
    out += ',';
    AppendText("message", answer.message, out);
    out += ",\"locations\":[{";
    AppendPhysicalLocation(answer.at, out);
    out += "}]";
    if (!answer.chain.empty()) {
        // The chain twice: as places a viewer lists beside the result, and
        // as the way from the line to the file, step by step.
        out += ",\"relatedLocations\":[";
        for (std::size_t i = 0; i < answer.chain.size(); ++i) {
            if (i > 0) out += ',';
            out += "{\"id\":";
            // Ids count from 1: chain[0] gets 1.
            AppendNumber(i + 1, out);
            out += ',';
            AppendPhysicalLocation(answer.chain[i], out);
            out += ',';
            AppendText("message", answer.chain[i].message, out);
            out += '}';
        }
        out += "],\"codeFlows\":[{\"threadFlows\":[{\"locations\":[{\"location\":";
        AppendPlaceLocation(answer.at, out);
        for (const AnswerPlace& step : answer.chain) {
            // Each step first closes the location before it, and the last one is closed after the
            // loop. A chain of two gives three locations: the line itself, then both steps.
            out += "},{\"location\":";
            AppendPlaceLocation(step, out);
        }
        out += "}]}]}]";
    }
    out += "}\n";
}

void AppendSarifStart(const ReportForm& form, std::string& out) {
    out += "{\"$schema\":";
    AppendJsonString(kSchema, out);
    out += ",\"version\":\"2.1.0\",\"runs\":[{\"tool\":{\"driver\":{\"name\":";
    AppendJsonString(kToolName, out);
    out += ",\"version\":";
    AppendJsonString(form.toolVersion, out);
    out += ",\"rules\":[";
    // Walking the enum from 0 puts each rule at the index equal to its value, which
    // AppendSarifResults writes as ruleIndex.
    for (int i = 0; i < kFindingCount; ++i) {
        if (i > 0) out += ',';
        AppendRule(static_cast<Finding>(i), out);
    }
    for (const AnswerRule& rule : form.answerRules) {
        out += ',';
        AppendAnswerRule(rule, out);
    }
    out += "]}}";
    if (!form.workingFolder.empty()) {
        std::string base = FileUri(form.workingFolder);
        if (base.back() != '/') base += '/';
        out += ",\"originalUriBaseIds\":{";
        AppendJsonString(kBaseId, out);
        out += ":{\"uri\":";
        AppendJsonString(base, out);
        out += "}}";
    }
    out += ",\"columnKind\":";
    AppendJsonString(kColumnKind, out);
    out += ",\"results\":[\n";
}

// One result per finding that CollectFindings lets through, all at the same line and column; with
// none, nothing is appended.
void AppendSarifResults(const ReportForm& form, const std::string& filePath, const LineResult& result,
                        std::string& out) {
    std::vector<FindingLine> findings;
    CollectFindings(form, filePath, result, findings);
    for (const FindingLine& finding : findings) {
        out += ",{\"ruleId\":";
        AppendJsonString(FindingId(finding.finding), out);
        out += ",\"ruleIndex\":";
        AppendNumber(static_cast<std::size_t>(finding.finding), out);
        out += ",\"level\":";
        AppendJsonString(SeverityWord(FindingSeverity(finding.finding)), out);
        out += ',';
        AppendText("message", finding.message, out);
        out += ",\"locations\":[{\"physicalLocation\":{";
        AppendArtifact(filePath, out);
        out += ",\"region\":{\"startLine\":";
        AppendNumber(result.line, out);
        out += ",\"startColumn\":";
        AppendNumber(result.column, out);
        out += "}}}]}\n";
    }
}

void AppendSarifEnd(const std::vector<std::string>& notes, std::size_t notesLeftOut, bool successful,
                    std::string& out) {
    out += "],\"invocations\":[{\"executionSuccessful\":";
    out += successful ? "true" : "false";
    out += ",\"toolExecutionNotifications\":[";
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"level\":\"note\",";
        AppendText("message", notes[i], out);
        out += '}';
    }
    if (notesLeftOut > 0) {
        // With no notes before it, the count of those left out is the array's first element and
        // takes no comma.
        if (!notes.empty()) out += ',';
        out += "{\"level\":\"note\",";
        AppendText("message",
                   Fill({"{1} more notes on standard error", "ほかの注記 {1} 件は標準エラーにあります"},
                        {std::to_string(notesLeftOut)}),
                   out);
        out += '}';
    }
    // Closes, from the inside out, the notifications, the invocation and its array, the run and
    // its array, and the log.
    out += "]}]}]}\n";
}

}  // namespace kardo_check

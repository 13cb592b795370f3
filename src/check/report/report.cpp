/*
 * Counts the checked lines, hands each one to the writer of the chosen form, and frames the
 * results with what the form needs before and after them. CountLine fills a RunTally, from which
 * SummaryLine and ExitStatus are worked out once the lines are done. ReportStream is used in
 * order: Start, Results for each file, End, and AnswersEnd when answers follow the run. It
 * remembers only whether a result has been written and the notes kept for SARIF.
 */
#include "check/report/report.h"

#include <algorithm>
#include <cstdio>

#include "check/report/report_lines.h"
#include "check/text/cp932.h"
#include "check/text/display_text.h"
#include "check/text/language.h"
#include "check/windows/glob.h"
#include "core/status_texts.h"

namespace kardo_check {

namespace {

// sizeof counts the closing NUL too, so StatusText takes one off to replace two characters.
constexpr char kFormatArgument[] = "%s";
constexpr char kUnknownTrailPrefix[] = "?:";
// SARIF keeps at most this many notes about the run; standard error has all.
constexpr std::size_t kMaxSarifNotes = 1000;

// "1 file", "2 files": one's phrase or many's, each with {1} for the count.
std::string Counted(std::size_t count, const Phrase& one, const Phrase& many) {
    // A count of 0 takes the plural phrase: "0 files".
    return Fill(count == 1 ? one : many, {std::to_string(count)});
}

// "12 noise lines left out (--keep-noise checks them); ", only when some were.
std::string NoiseLeftOut(const RunTally& tally) {
    // This part and the next two each carry their own closing separator, so SummaryLine can join
    // them blindly and an empty one leaves no stray "; " behind.
    if (tally.noise == 0) return "";
    return Counted(tally.noise,
                   {"{1} noise line left out (--keep-noise checks them); ",
                    "ノイズとして外した行 {1}（--keep-noise で確かめます）、"},
                   {"{1} noise lines left out (--keep-noise checks them); ",
                    "ノイズとして外した行 {1}（--keep-noise で確かめます）、"});
}

// "2 problems disabled; ", only when some were.
std::string Disabled(const RunTally& tally) {
    if (tally.disabled == 0) return "";
    return Counted(tally.disabled, {"{1} problem disabled; ", "--disable で外した問題 {1}、"},
                   {"{1} problems disabled; ", "--disable で外した問題 {1}、"});
}

// "3 ignored; ", only when some were.
std::string Ignored(const RunTally& tally) {
    if (tally.ignored == 0) return "";
    return Fill({"{1} ignored; ", "--ignore で無視した参照 {1}、"}, {std::to_string(tally.ignored)});
}

// The status text of the command, its "%s" filled as sprintf fills it.
std::string StatusText(const char* format, const std::string& candidate) {
    // The candidate is put in by replacement, not through a printf call, so a '%' in it stays
    // plain text and no buffer limits its length. Only the first "%s" is filled; a format without
    // one comes back unchanged. The byte search cannot hit half a character, as '%' is no trail
    // byte in code page 932.
    std::string text = format;
    const std::size_t at = text.find(kFormatArgument);
    if (at != std::string::npos) text.replace(at, sizeof kFormatArgument - 1, candidate);
    return text;
}

// Each finding has one bit: kMissing is bit 0, kSecondCopy bit 6, or 64. Unlike IsShown this does
// not look at form.found, because counting does not depend on what is displayed.
bool IsDisabled(const ReportForm& form, Finding finding) { return (form.disabled & FindingBit(finding)) != 0; }

}  // namespace

bool IsIgnored(const ReportForm& form, const LineResult& result) {
    // These cheap tests come first, so the name is decoded only for a reference that was not
    // found, and only when there are globs.
    if (!result.isReference || result.outcome == Existence::kExists || form.ignoredNames.empty()) return false;
    // The globs are UTF-16 and the name is code page 932 bytes, so it is decoded before matching.
    // The name as written counts, not a candidate built from it.
    const std::u16string name = DecodeCp932(result.name);
    return std::any_of(form.ignoredNames.begin(), form.ignoredNames.end(),
                       [&](const std::u16string& glob) { return MatchGlob(glob, name); });
}

// One line can raise several counters: a missing reference with two warnings, one of them
// disabled, adds 1 each to warnings, disabled, referenceLines and missing. The warnings are
// counted before the early returns, because a line that is no reference, or an ignored one, can
// have them too.
void CountLine(const ReportForm& form, const LineResult& result, RunTally& tally) {
    for (const LineWarning& warning : result.warnings) {
        // The conditional yields the counter itself, not a copy, so the increment lands in
        // whichever one it picks.
        ++(IsDisabled(form, FindingOfWarning(warning.kind)) ? tally.disabled : tally.warnings);
    }
    if (!result.isReference) {
        if (result.noise != NoiseReason::kNone) ++tally.noise;
        return;
    }
    ++tally.referenceLines;
    // Ignoring goes before disabling: an ignored missing reference counts once, as ignored, even
    // when kMissing is disabled as well.
    if (IsIgnored(form, result)) {
        ++tally.ignored;
        return;
    }
    switch (result.outcome) {
        case Existence::kExists: ++tally.found; break;
        // A disabled outcome leaves missing or unknown untouched and so cannot raise the exit
        // status. It shares the disabled counter with the warnings.
        case Existence::kMissing: ++(IsDisabled(form, Finding::kMissing) ? tally.disabled : tally.missing); break;
        case Existence::kUnknown: ++(IsDisabled(form, Finding::kUnknown) ? tally.disabled : tally.unknown); break;
    }
}

// The worst case is tested first: one unreadable file and five missing references give
// kExitTrouble. Disabled and ignored problems play no part, even when strict.
int ExitStatus(const RunTally& tally, bool strict) {
    if (tally.unreadable > 0) return kExitTrouble;
    if (tally.missing > 0 || tally.unknown > 0) return kExitMissing;
    if (strict && (tally.warnings > 0 || tally.skipped > 0)) return kExitMissing;
    return kExitAllFound;
}

std::string SummaryLine(const RunTally& tally, double seconds) {
    char time[32];
    // snprintf cuts off and still ends the text if it should not fit; 0.014 seconds shows as
    // "0.01".
    std::snprintf(time, sizeof time, "%.2f", seconds);
    // In two sentences: a phrase has at most nine values.
    const std::string counts =
        Fill({"{1}, {2}: {3} found, {4} missing, {5} unknown; ", "{1}、{2}：見つかった {3}、見つからない {4}、わからない {5}、"},
             {Counted(tally.files, {"{1} file", "ファイル {1} 個"}, {"{1} files", "ファイル {1} 個"}),
              Counted(tally.referenceLines, {"{1} reference line", "参照の行 {1} 行"},
                      {"{1} reference lines", "参照の行 {1} 行"}),
              std::to_string(tally.found), std::to_string(tally.missing), std::to_string(tally.unknown)});
    return counts + NoiseLeftOut(tally) + Disabled(tally) + Ignored(tally) +
           Fill({"{1}; {2} unreadable; {3} skipped; {4} s", "{1}、読めなかった {2}、飛ばした {3}、{4} 秒"},
                {Counted(tally.warnings, {"{1} warning", "警告 {1}"}, {"{1} warnings", "警告 {1}"}),
                 std::to_string(tally.unreadable), std::to_string(tally.skipped), time});
}

void AppendTrailText(const CandidateTry& attempt, std::string& out) {
    switch (attempt.existence) {
        case Existence::kExists: AppendDisplayCp932(StatusText(kFoundFormat, attempt.candidate), out); return;
        case Existence::kMissing: AppendDisplayCp932(StatusText(kNotFoundFormat, attempt.candidate), out); return;
        case Existence::kUnknown: break;
    }
    // Only an unknown candidate gets here, since the other two cases return. It has no status text
    // of the command, so it is written behind a prefix.
    out += kUnknownTrailPrefix;
    AppendDisplayCp932(attempt.candidate, out);
}

void AppendResult(const ReportForm& form, const std::string& filePath, const LineResult& result, std::string& out) {
    switch (form.format) {
        case OutputFormat::kMsvc:
        case OutputFormat::kGnu: AppendDiagnostic(form, filePath, result, out); break;
        case OutputFormat::kTsv: AppendTsv(form, filePath, result, out); break;
        case OutputFormat::kJson: AppendJson(form, filePath, result, out); break;
        case OutputFormat::kSarif: AppendSarifResults(form, filePath, result, out); break;
        case OutputFormat::kGithub: AppendGithub(form, filePath, result, out); break;
        // Writes nothing for a single line.
        case OutputFormat::kDot: break;
    }
}

std::string ReportStream::Start() const {
    std::string out;
    if (form_.format == OutputFormat::kTsv && form_.header) AppendTsvHeader(out);
    if (form_.format == OutputFormat::kSarif) AppendSarifStart(form_, out);
    return out;
}

std::string ReportStream::Results(const std::string& results) {
    // An empty text must not count as the first result, or the first real one would keep its
    // comma. For SARIF, files giving "", ",A" and ",B" are written as "", "A" and ",B".
    if (results.empty()) return results;
    const bool first = !anyResult_;
    anyResult_ = true;
    // Each SARIF result comes behind its comma; the first has none.
    if (first && form_.format == OutputFormat::kSarif) return results.substr(1);
    return results;
}

void ReportStream::Note(const std::string& text) {
    if (form_.format != OutputFormat::kSarif) return;
    if (notes_.size() < kMaxSarifNotes) {
        notes_.push_back(text);
    } else {
        // A note beyond the limit is only counted, and the count goes to SARIF's end with the
        // notes kept.
        ++notesLeftOut_;
    }
}

std::string ReportStream::End(const RunTally& tally) const {
    std::string out;
    if (form_.format == OutputFormat::kJson && !form_.answersUses) AppendJsonSummary(tally, out);
    if (form_.format == OutputFormat::kSarif && !form_.answersUses) {
        // Passing false for strict loses nothing: strict can turn kExitAllFound into kExitMissing
        // but never into kExitTrouble. Missing references therefore still leave the run
        // successful; an unreadable file does not.
        AppendSarifEnd(notes_, notesLeftOut_, ExitStatus(tally, false) != kExitTrouble, out);
    }
    return out;
}

// Meant for a form with answersUses set, where End leaves SARIF open. After an End without it,
// this would close the document a second time.
std::string ReportStream::AnswersEnd(bool successful) const {
    std::string out;
    if (form_.format == OutputFormat::kSarif) AppendSarifEnd(notes_, notesLeftOut_, successful, out);
    return out;
}

}  // namespace kardo_check

#include "check/run/source_file_checker.h"

#include "check/uses/file_uses.h"

namespace kardo_check {

namespace {

void Skip(const std::string& displayPath, const std::string& why, FileReport& report) {
    report.notes.push_back(displayPath + ": skipped: " + why);
    ++report.tally.skipped;
}

}  // namespace

void SourceFileChecker::Check(const SourceFile& file, FileReport& report) {
    std::string reason;
    switch (ReadWholeFile(file.displayPath, bytes_, reason)) {
        case ReadOutcome::kRead: break;
        // No regular file, as the walk counts one named: it changed since.
        case ReadOutcome::kFailed:
        case ReadOutcome::kNotRegular:
            report.notes.push_back(file.displayPath + ": cannot read: " + reason);
            ++report.tally.unreadable;
            return;
        case ReadOutcome::kTooLarge: Skip(file.displayPath, reason, report); return;
    }
    currentPath_ = &file.displayPath;
    report_ = &report;
    if (recordUses_) BeginUses(file.displayPath, file.folder, report.uses);
    const DocumentOutcome outcome =
        CheckDocument(bytes_.bytes(), file.folder, file.displayPath, rules_, *existence_, *this, walkMemo_);
    currentPath_ = nullptr;
    report_ = nullptr;
    if (outcome == DocumentOutcome::kBinary) {
        Skip(file.displayPath, "binary (it holds NUL bytes)", report);
        return;
    }
    ++report.tally.files;
}

void SourceFileChecker::DocumentNote(const std::string& note) { report_->notes.push_back(*currentPath_ + ": " + note); }

void SourceFileChecker::Line(const LineResult& result) {
    CountLine(form_, result, report_->tally);
    if (recordUses_) {
        // Only the missing references, as a plain run lists them; a graph's
        // output is the graph alone.
        RecordUse(result, report_->uses);
        if (!result.isReference || result.outcome != Existence::kMissing || form_.format == OutputFormat::kDot) return;
        LineResult missing = result;
        missing.warnings.clear();
        AppendResult(form_, *currentPath_, missing, report_->output);
        return;
    }
    AppendResult(form_, *currentPath_, result, report_->output);
}

}  // namespace kardo_check

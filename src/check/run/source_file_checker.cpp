#include "check/run/source_file_checker.h"

#include "check/run/file_notes.h"
#include "check/text/language.h"
#include "check/uses/file_uses.h"

namespace kardo_check {

namespace {

void Skip(const std::string& displayPath, const std::string& why, FileReport& report) {
    report.notes.push_back(SkippedNote(displayPath, why));
    ++report.tally.skipped;
}

void SkipBinary(const std::string& displayPath, FileReport& report) {
    Skip(displayPath, std::string(Say({"binary (it holds NUL bytes)", "バイナリです（NUL バイトを含みます）"})), report);
}

}  // namespace

void SourceFileChecker::Check(const SourceFile& file, FileReport& report) {
    std::string reason;
    ReadAsk ask;
    ask.binaryStops = true;
    ask.encoding = rules_.encoding;
    // --used-by, --unused: the file's identity from the handle it is read
    // from, not from an open of its own.
    ask.identify = recordUses_;
    ReadFacts read;
    switch (ReadSourceFile(file.displayPath, ask, bytes_, read, reason)) {
        case ReadOutcome::kRead: break;
        // No regular file, as the walk counts one named: it changed since.
        case ReadOutcome::kFailed:
        case ReadOutcome::kNotRegular:
            report.notes.push_back(UnreadableNote(file.displayPath, reason));
            ++report.tally.unreadable;
            return;
        case ReadOutcome::kTooLarge: Skip(file.displayPath, reason, report); return;
        // Recorded without lines, as a binary file read whole is.
        case ReadOutcome::kBinary:
            if (recordUses_) BeginUses(file.displayPath, file.folder, read, report.uses);
            SkipBinary(file.displayPath, report);
            return;
    }
    currentPath_ = &file.displayPath;
    report_ = &report;
    if (recordUses_) BeginUses(file.displayPath, file.folder, read, report.uses);
    const DocumentOutcome outcome =
        CheckDocument(bytes_.bytes(), file.folder, file.displayPath, rules_, *existence_, *this, walkMemo_);
    currentPath_ = nullptr;
    report_ = nullptr;
    if (outcome == DocumentOutcome::kBinary) {
        SkipBinary(file.displayPath, report);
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
        report_->flow->Grew(*report_);
        return;
    }
    AppendResult(form_, *currentPath_, result, report_->output);
    report_->flow->Grew(*report_);
}

}  // namespace kardo_check

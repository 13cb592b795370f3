/*
 * Decides whether the keyword taken from a line stands where it can be no reference, and gives the
 * reason. NoiseOfReference turns the keyword position into the index at which the keyword begins
 * and hands it to NoiseOfKeyword, which walks the line's spans up to the one that reaches past
 * that index. DropNameWarnings thins the warnings of a line that is left out.
 */
#include "check/rule/noise.h"

#include <algorithm>

#include "check/rule/cobol_line.h"
#include "core/reference.h"

namespace kardo_check {
namespace {

bool EndsAWord(SpanKind kind) { return kind == SpanKind::kWord || kind == SpanKind::kDoubleByte; }

NoiseReason NoiseOfSpan(SpanKind kind) {
    switch (kind) {
        case SpanKind::kLiteral: return NoiseReason::kLiteral;
        case SpanKind::kPseudoText: return NoiseReason::kPseudoText;
        case SpanKind::kFloatingComment: return NoiseReason::kFloatingComment;
        case SpanKind::kWord:
        case SpanKind::kDoubleByte:
        case SpanKind::kOther: break;
    }
    return NoiseReason::kNone;
}

}  // namespace

const char* NoiseWord(NoiseReason reason) {
    switch (reason) {
        case NoiseReason::kNone: return "none";
        case NoiseReason::kCommentLine: return "comment-line";
        case NoiseReason::kFloatingComment: return "floating-comment";
        case NoiseReason::kLiteral: return "literal";
        case NoiseReason::kPseudoText: return "pseudo-text";
        case NoiseReason::kWordEnd: return "word-end";
    }
    return "none";
}

NoiseReason NoiseOfKeyword(std::string_view lineCp932, std::size_t keywordAt, ReferenceKind kind) {
    // ":\" stands inside the literal of every ASSIGN TO "C:\..." line.
    if (kind == ReferenceKind::kDrive || kind == ReferenceKind::kWord) return NoiseReason::kNone;
    if (HasCommentIndicator(lineCp932)) return NoiseReason::kCommentLine;
    LineSpans spans(lineCp932);
    LineSpan span;
    // The kind of the span just before the keyword's; it stays kOther when the keyword is in the
    // first span, so nothing counts as a word in front of it.
    SpanKind before = SpanKind::kOther;
    while (spans.Next(span)) {
        if (span.end <= keywordAt) {
            before = span.kind;
            continue;
        }
        // The span's kind is asked before the position in it: a keyword in the middle of a literal
        // is kLiteral, not kWordEnd.
        const NoiseReason reason = NoiseOfSpan(span.kind);
        if (reason != NoiseReason::kNone) return reason;
        // Inside a word, at a trail byte, or right behind either.
        const bool inside = span.start < keywordAt;
        // With PRINT-COPY as one word span from 0, COPY begins at 6: 0 < 6, so kWordEnd.
        return inside || EndsAWord(before) ? NoiseReason::kWordEnd : NoiseReason::kNone;
    }
    return NoiseReason::kNone;
}

NoiseReason NoiseOfReference(std::string_view lineCp932, ReferenceKind kind, std::int32_t keywordPosition) {
    const int index = KeywordIndex(kind);
    if (index == kNoKeywordTaken) return NoiseReason::kNone;
    // The position lies offset bytes behind the keyword's start. A negative result must not reach
    // the cast below, which would make a huge index of it.
    const std::int32_t start = keywordPosition - kReferenceKeywords[index].offset;
    if (start < 0) return NoiseReason::kNone;
    return NoiseOfKeyword(lineCp932, static_cast<std::size_t>(start), kind);
}

void DropNameWarnings(std::vector<LineWarning>& warnings) {
    warnings.erase(std::remove_if(warnings.begin(), warnings.end(),
                                  [](const LineWarning& warning) {
                                      return warning.kind == WarningKind::kQuotedName ||
                                             warning.kind == WarningKind::kForeignExtension ||
                                             warning.kind == WarningKind::kHiddenByExtension;
                                  }),
                   warnings.end());
}

}  // namespace kardo_check

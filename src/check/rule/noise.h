// Lines on which the keyword the command takes is no reference anybody
// wrote: a comment, a literal, pseudo-text, or the end of a longer word
// (IO-PCB, PRINT-COPY). A run leaves them out unless --keep-noise; what the
// command does with such a line does not change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "check/rule/line_warnings.h"
#include "check/rule/reference_kind.h"

namespace kardo_check {

enum class NoiseReason { kNone, kCommentLine, kFloatingComment, kLiteral, kPseudoText, kWordEnd };

// "none", "comment-line", "floating-comment", "literal", "pseudo-text", "word-end".
const char* NoiseWord(NoiseReason reason);

// lineCp932: the line as the rule sees it; keywordAt: the index at which the
// keyword the command takes begins; kind: the kind of that keyword. A drive
// (":\") and a first word are never noise.
NoiseReason NoiseOfKeyword(std::string_view lineCp932, std::size_t keywordAt, ReferenceKind kind);

// The same from what the rule gave for the line: KindOfLine and the keyword
// position that ExtractReference returned.
NoiseReason NoiseOfReference(std::string_view lineCp932, ReferenceKind kind, std::int32_t keywordPosition);

// A line left out keeps only the warnings about COBOL words written outside
// literals and comments; those about the name the command would take go.
void DropNameWarnings(std::vector<LineWarning>& warnings);

}  // namespace kardo_check

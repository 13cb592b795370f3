// How COBOL reads one line from its start, for the warnings and for telling
// noise from references: literals, pseudo-text, the floating comment and
// words. The line is code page 932 bytes as the editor hands them over; a
// literal continued from the line before is not seen.
#pragma once

#include <cstddef>
#include <string_view>

namespace kardo_check {

// Fixed form's indicator: byte 7 of the line, a tab counting as one byte.
constexpr std::size_t kIndicatorColumn = 6;

// '*' or '/' in the indicator column, whatever the source format.
bool HasCommentIndicator(std::string_view line);
// That, or "*>" as the line's first word.
bool IsCommentLine(std::string_view line);

// Code page 932: a lead byte and the byte after it are one character.
bool IsLeadByte(unsigned char byte);
// An ASCII letter in either case, a digit, '-' or '_'.
bool IsWordByte(char byte);

enum class SpanKind {
    kWord,             // word bytes
    kDoubleByte,       // a lead byte and the byte after it, whatever that is
    kLiteral,          // quote to closing quote (a doubled quote stays inside), or to the line's end
    kPseudoText,       // "==" to the next "==", both marks in it, or to the line's end
    kFloatingComment,  // "*>" and the rest of the line
    kOther,            // a run of blanks, or any other byte
};

struct LineSpan {
    SpanKind kind = SpanKind::kOther;
    std::size_t start = 0;
    std::size_t end = 0;  // one past its last byte
};

// The spans of a line, in order; together they cover it.
class LineSpans {
public:
    explicit LineSpans(std::string_view line) : line_(line) {}

    // The next span; false at the line's end.
    bool Next(LineSpan& span);

private:
    std::string_view line_;
    std::size_t at_ = 0;
};

}  // namespace kardo_check

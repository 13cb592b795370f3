#include "check/rule/cobol_line.h"

#include "check/text/ascii_case.h"
#include "check/text/cp932_table.h"

namespace kardo_check {
namespace {

constexpr std::string_view kFloatingComment = "*>";
constexpr std::string_view kPseudoTextMark = "==";

bool IsQuote(char byte) { return byte == '"' || byte == '\''; }

bool StartsWith(std::string_view line, std::size_t at, std::string_view mark) {
    return line.substr(at, mark.size()) == mark;
}

// The end of the literal whose opening quote is at start. Neither quote can
// be a trail byte, so the bytes between are passed one by one.
std::size_t LiteralEnd(std::string_view line, std::size_t start) {
    const char quote = line[start];
    std::size_t at = start + 1;
    while (at < line.size()) {
        if (line[at] != quote) {
            ++at;
        } else if (at + 1 < line.size() && line[at + 1] == quote) {
            at += 2;
        } else {
            return at + 1;
        }
    }
    return line.size();
}

std::size_t PseudoTextEnd(std::string_view line, std::size_t start) {
    const std::size_t close = line.find(kPseudoTextMark, start + kPseudoTextMark.size());
    return close == std::string_view::npos ? line.size() : close + kPseudoTextMark.size();
}

}  // namespace

bool HasCommentIndicator(std::string_view line) {
    return line.size() > kIndicatorColumn && (line[kIndicatorColumn] == '*' || line[kIndicatorColumn] == '/');
}

bool IsCommentLine(std::string_view line) {
    if (HasCommentIndicator(line)) return true;
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && StartsWith(line, first, kFloatingComment);
}

bool IsLeadByte(unsigned char byte) { return cp932_table::kLeadRow[byte] != 0; }

bool IsWordByte(char byte) {
    const char upper = AsciiUpper(byte);
    return (byte >= '0' && byte <= '9') || (upper >= 'A' && upper <= 'Z') || byte == '-' || byte == '_';
}

bool LineSpans::Next(LineSpan& span) {
    if (at_ >= line_.size()) return false;
    const std::size_t start = at_;
    const char byte = line_[start];
    std::size_t end = start + 1;
    SpanKind kind = SpanKind::kOther;
    // Both marks are two bytes: the first decides whether to compare.
    if (byte == kPseudoTextMark[0] && StartsWith(line_, start, kPseudoTextMark)) {
        kind = SpanKind::kPseudoText;
        end = PseudoTextEnd(line_, start);
    } else if (byte == kFloatingComment[0] && StartsWith(line_, start, kFloatingComment)) {
        kind = SpanKind::kFloatingComment;
        end = line_.size();
    } else if (IsQuote(byte)) {
        kind = SpanKind::kLiteral;
        end = LiteralEnd(line_, start);
    } else if (IsLeadByte(static_cast<unsigned char>(byte))) {
        kind = SpanKind::kDoubleByte;
        // A lone lead byte at the line's end is a character of its own.
        if (start + 1 < line_.size()) end = start + 2;
    } else if (IsWordByte(byte)) {
        kind = SpanKind::kWord;
        while (end < line_.size() && IsWordByte(line_[end])) ++end;
    } else if (byte == ' ') {
        // Fixed-form lines are padded to 80 columns: their blanks, one span.
        while (end < line_.size() && line_[end] == ' ') ++end;
    }
    span = {kind, start, end};
    at_ = end;
    return true;
}

}  // namespace kardo_check

#include "reference.h"

#include <cstring>
#include <string>

namespace {

constexpr ReferenceKeyword Keyword(const char* text, int offset, std::size_t minimumIndex) {
    return {text, std::char_traits<char>::length(text), offset, minimumIndex};
}

// The other keywords: the position is the index just behind the keyword.
constexpr ReferenceKeyword KeywordBehind(const char* text) {
    return Keyword(text, static_cast<int>(std::char_traits<char>::length(text)), 0);
}

}  // namespace

const ReferenceKeyword kReferenceKeywords[kReferenceKeywordCount] = {
    // A drive path: the position is three bytes before the colon, so the
    // skip scan can pass over an opening quote and the blank before it.
    Keyword(":\\", -3, 3),
    KeywordBehind("COPY "),
    KeywordBehind("CB "),
    KeywordBehind("CALL "),
    KeywordBehind("#include"),
};

namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
constexpr char kFullStop = '.';
// A name that begins with this byte runs on over full stops.
constexpr char kRunOnMark = '>';

bool IsSkipByte(char byte) { return byte == ' ' || byte == '"' || byte == '<'; }

bool IsEndByte(char byte, char firstOfName) {
    if (byte == kFullStop) return firstOfName != kRunOnMark;
    return byte == ' ' || byte == '"';
}

std::size_t LineLength(const char* line) {
    std::size_t length = 0;
    while (length < kLineCapacity - 1 && line[length] != '\0') ++length;
    return length;
}

// The first index at which the keyword lies wholly within text[0, length).
std::size_t FindKeyword(const char* text, std::size_t length, const ReferenceKeyword& keyword) {
    for (std::size_t m = 0; m + keyword.length <= length; ++m) {
        if (std::memcmp(text + m, keyword.text, keyword.length) == 0) return m;
    }
    return kNotFound;
}

}  // namespace

int TakenKeywordIndex(const char* line) {
    const std::size_t length = LineLength(line);
    for (int index = 0; index < kReferenceKeywordCount; ++index) {
        const ReferenceKeyword& keyword = kReferenceKeywords[index];
        // Only the first occurrence counts, even when it is not taken.
        const std::size_t m = FindKeyword(line, length, keyword);
        if (m == kNotFound || m < keyword.minimumIndex) continue;
        return index;
    }
    return kNoKeywordTaken;
}

std::int32_t ExtractReference(const char* line, char* name) {
    const std::size_t length = LineLength(line);

    std::int32_t position = 0;
    const int taken = TakenKeywordIndex(line);
    if (taken != kNoKeywordTaken) {
        const ReferenceKeyword& keyword = kReferenceKeywords[taken];
        position = static_cast<std::int32_t>(FindKeyword(line, length, keyword)) + keyword.offset;
    }

    std::size_t start = static_cast<std::size_t>(position);
    while (start < length && IsSkipByte(line[start])) ++start;
    std::size_t end = start;
    while (end < length && !IsEndByte(line[end], line[start])) ++end;

    std::memset(name, 0, kNameCapacity);
    std::memcpy(name, line + start, end - start);
    return position;
}

bool ContainsReferenceKeyword(const char* line) {
    const std::size_t length = LineLength(line);
    for (const ReferenceKeyword& keyword : kReferenceKeywords) {
        if (FindKeyword(line, length, keyword) != kNotFound) return true;
    }
    return false;
}

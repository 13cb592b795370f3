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

constexpr ReferenceKeyword kReferenceKeywords[kReferenceKeywordCount] = {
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

std::size_t LineLength(const char* line) { return strnlen(line, kLineCapacity - 1); }

constexpr bool EveryKeywordHasTwoBytes() {
    for (const ReferenceKeyword& keyword : kReferenceKeywords) {
        if (keyword.length < 2) return false;
    }
    return true;
}
static_assert(EveryKeywordHasTwoBytes(), "the search compares a keyword's second byte before the rest");

// One bit per keyword, by its index in kReferenceKeywords.
using KeywordSet = unsigned;
constexpr KeywordSet Bit(int index) { return 1u << index; }

// The first index of each keyword that lies wholly within the line, as far
// as the search has got: at[i] is final once known holds keyword i.
struct FirstOccurrences {
    std::size_t at[kReferenceKeywordCount] = {kNotFound, kNotFound, kNotFound, kNotFound, kNotFound};
    KeywordSet known = 0;
};

// Searches the line once for each byte that starts a keyword (':', 'C',
// '#'), in the order the keywords are tried, and at each such byte compares
// every keyword that starts with it; memchr skips everything between. Stops
// as soon as settled(first) says the occurrences known so far give the
// answer.
template <typename Settled>
FirstOccurrences FindFirstOccurrences(const char* text, std::size_t length, Settled settled) {
    FirstOccurrences first;
    for (int lead = 0; lead < kReferenceKeywordCount; ++lead) {
        if ((first.known & Bit(lead)) != 0) continue;
        const char firstByte = kReferenceKeywords[lead].text[0];
        KeywordSet group = 0;
        for (int index = lead; index < kReferenceKeywordCount; ++index) {
            if (kReferenceKeywords[index].text[0] == firstByte) group |= Bit(index);
        }
        KeywordSet pending = group;
        const char* at = text;
        const char* const end = text + length;
        while (pending != 0 && at < end) {
            at = static_cast<const char*>(std::memchr(at, firstByte, static_cast<std::size_t>(end - at)));
            if (at == nullptr) break;
            const std::size_t m = static_cast<std::size_t>(at - text);
            for (int index = lead; index < kReferenceKeywordCount; ++index) {
                const ReferenceKeyword& keyword = kReferenceKeywords[index];
                // The second byte settles most misses.
                if ((pending & Bit(index)) == 0 || keyword.length > length - m || at[1] != keyword.text[1] ||
                    std::memcmp(at + 2, keyword.text + 2, keyword.length - 2) != 0) {
                    continue;
                }
                first.at[index] = m;
                first.known |= Bit(index);
                pending &= ~Bit(index);
                if (settled(first)) return first;
            }
            ++at;
        }
        // What this byte's pass did not find is not in the line.
        first.known |= group;
        if (settled(first)) return first;
    }
    return first;
}

constexpr int kNotYetKnown = kNoKeywordTaken - 1;

// The keyword the rule takes: in the order they are tried, the first whose
// first occurrence is taken (only the first occurrence counts, even when it
// is not taken); kNotYetKnown while a keyword tried before it is not known.
int TakenKeyword(const FirstOccurrences& first) {
    for (int index = 0; index < kReferenceKeywordCount; ++index) {
        if ((first.known & Bit(index)) == 0) return kNotYetKnown;
        const std::size_t m = first.at[index];
        if (m != kNotFound && m >= kReferenceKeywords[index].minimumIndex) return index;
    }
    return kNoKeywordTaken;
}

int TakenKeywordOf(const char* line, std::size_t length, std::size_t& position) {
    const FirstOccurrences first = FindFirstOccurrences(
        line, length, [](const FirstOccurrences& found) { return TakenKeyword(found) != kNotYetKnown; });
    const int taken = TakenKeyword(first);
    if (taken >= 0) position = first.at[taken];
    return taken;
}

bool AnyFound(const FirstOccurrences& first) {
    for (std::size_t m : first.at) {
        if (m != kNotFound) return true;
    }
    return false;
}

}  // namespace

int TakenKeywordIndex(const char* line) {
    std::size_t position = 0;
    return TakenKeywordOf(line, LineLength(line), position);
}

std::int32_t ExtractReference(const char* line, char* name) {
    const std::size_t length = LineLength(line);

    std::int32_t position = 0;
    std::size_t m = 0;
    const int taken = TakenKeywordOf(line, length, m);
    if (taken != kNoKeywordTaken) position = static_cast<std::int32_t>(m) + kReferenceKeywords[taken].offset;

    std::size_t start = static_cast<std::size_t>(position);
    while (start < length && IsSkipByte(line[start])) ++start;
    std::size_t end = start;
    while (end < length && !IsEndByte(line[end], line[start])) ++end;

    std::memset(name, 0, kNameCapacity);
    std::memcpy(name, line + start, end - start);
    return position;
}

bool ContainsReferenceKeyword(const char* line) {
    return AnyFound(FindFirstOccurrences(line, LineLength(line), AnyFound));
}

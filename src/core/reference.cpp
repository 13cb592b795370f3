#include "reference.h"

#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

constexpr bool KeywordsDifferInTheirFirstTwoBytes() {
    for (int i = 0; i < kReferenceKeywordCount; ++i) {
        for (int j = i + 1; j < kReferenceKeywordCount; ++j) {
            if (kReferenceKeywords[i].text[0] == kReferenceKeywords[j].text[0] &&
                kReferenceKeywords[i].text[1] == kReferenceKeywords[j].text[1]) {
                return false;
            }
        }
    }
    return true;
}
static_assert(KeywordsDifferInTheirFirstTwoBytes(), "at most one keyword can start at an index");

// Bytes that start a keyword, for the search one byte at a time.
struct LeadBytes {
    bool is[256] = {};
};
constexpr LeadBytes MakeLeadBytes() {
    LeadBytes lead;
    for (const ReferenceKeyword& keyword : kReferenceKeywords) lead.is[static_cast<unsigned char>(keyword.text[0])] = true;
    return lead;
}
constexpr LeadBytes kLeadBytes = MakeLeadBytes();

// Records the keyword that starts at m, if one does and its first
// occurrence is not yet known.
void RecordAt(const char* text, std::size_t length, std::size_t m, FirstOccurrences& first) {
    for (int index = 0; index < kReferenceKeywordCount; ++index) {
        const ReferenceKeyword& keyword = kReferenceKeywords[index];
        if ((first.known & Bit(index)) != 0 || keyword.length > length - m || text[m] != keyword.text[0] ||
            text[m + 1] != keyword.text[1] || std::memcmp(text + m + 2, keyword.text + 2, keyword.length - 2) != 0) {
            continue;
        }
        first.at[index] = m;
        first.known |= Bit(index);
        return;
    }
}

#if defined(__SSE2__) && !defined(KARDO_SCALAR_KEYWORD_SEARCH)
constexpr std::size_t kBlockBytes = 16;

// One bit per index o + i (i < 16) at which a keyword's first two bytes
// stand; reads text[o] to text[o + 16].
unsigned KeywordStartsInBlock(const char* text, std::size_t o) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + o));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + o + 1));
    __m128i starts = _mm_setzero_si128();
    for (const ReferenceKeyword& keyword : kReferenceKeywords) {
        starts = _mm_or_si128(starts, _mm_and_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8(keyword.text[0])),
                                                    _mm_cmpeq_epi8(next, _mm_set1_epi8(keyword.text[1]))));
    }
    return static_cast<unsigned>(_mm_movemask_epi8(starts));
}
#endif

// One pass over the line, from its start: sixteen indexes at a time where
// SSE2 is there (whole blocks whose next byte lies within the line, the
// last one overlapping the one before), else byte by byte. Only an index where a keyword's first two bytes stand is
// compared further. Stops as soon as settled(first) says the occurrences
// known so far give the answer; at the end every keyword is known.
template <typename Settled>
FirstOccurrences FindFirstOccurrences(const char* text, std::size_t length, Settled settled) {
    FirstOccurrences first;
    std::size_t m = 0;
#if defined(__SSE2__) && !defined(KARDO_SCALAR_KEYWORD_SEARCH)
    for (; m + kBlockBytes < length; m += kBlockBytes) {
        for (unsigned starts = KeywordStartsInBlock(text, m); starts != 0; starts &= starts - 1) {
            RecordAt(text, length, m + static_cast<std::size_t>(__builtin_ctz(starts)), first);
            if (settled(first)) return first;
        }
    }
    // The indexes left, up to length - 2, as one last block that ends there
    // and overlaps the ones before: its indexes below m are passed over.
    if (m + 1 < length && length > kBlockBytes) {
        const std::size_t o = length - kBlockBytes - 1;
        const unsigned fresh = ~0u << (m - o);
        for (unsigned starts = KeywordStartsInBlock(text, o) & fresh; starts != 0; starts &= starts - 1) {
            RecordAt(text, length, o + static_cast<std::size_t>(__builtin_ctz(starts)), first);
            if (settled(first)) return first;
        }
        m = length;
    }
#endif
    for (; m + 1 < length; ++m) {
        if (!kLeadBytes.is[static_cast<unsigned char>(text[m])]) continue;
        RecordAt(text, length, m, first);
        if (settled(first)) return first;
    }
    // What the pass did not find is not in the line.
    first.known = Bit(kReferenceKeywordCount) - 1;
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
    int taken = kNoKeywordTaken;
    return ExtractReference(line, name, taken);
}

std::int32_t ExtractReference(const char* line, char* name, int& taken) {
    const std::size_t length = LineLength(line);

    std::int32_t position = 0;
    std::size_t m = 0;
    taken = TakenKeywordOf(line, length, m);
    if (taken != kNoKeywordTaken) position = static_cast<std::int32_t>(m) + kReferenceKeywords[taken].offset;

    std::size_t start = static_cast<std::size_t>(position);
    while (start < length && IsSkipByte(line[start])) ++start;
    std::size_t end = start;
    while (end < length && !IsEndByte(line[end], line[start])) ++end;

    std::memset(name, 0, kNameCapacity);
    std::memcpy(name, line + start, end - start);
    return position;
}

bool ContainsReferenceKeyword(const char* line) { return ContainsReferenceKeyword(line, LineLength(line)); }

bool ContainsReferenceKeyword(const char* line, std::size_t length) {
    return AnyFound(FindFirstOccurrences(line, length, AnyFound));
}

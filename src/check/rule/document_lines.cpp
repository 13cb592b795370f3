#include "check/rule/document_lines.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace kardo_check {

struct ChunkMasks {
    std::uint64_t ends = 0;  // an LF behind a CR is none
    std::uint64_t marks = 0;
    unsigned endCount = 0;   // counted here, where the wide scans count in one instruction
};

// What passing whole chunks without a mark found.
struct ChunkPass {
    std::size_t base = 0;        // the chunk it stopped at: one with a mark, or the end
    ChunkMasks masks;            // that chunk's, when it holds a mark
    std::size_t ends = 0;        // line ends in the chunks passed
    std::size_t lastEnd = 0;     // the last of them, when there are any
    bool returnBefore = false;   // the last chunk passed ends with CR
};

// A scan's two ways in: one chunk's masks, and a run of chunks passed.
struct ChunkScanFunctions {
    ChunkMasks (*masks)(const char* chunk, bool returnBefore);  // returnBefore: the chunk before ends with CR
    ChunkPass (*pass)(const char* text, std::size_t from, std::size_t end, bool returnBefore);
};

namespace {

// A mark's test reads two bytes behind its first.
constexpr std::size_t kMarkReach = 2;
constexpr std::size_t kChunkBytes = DocumentLines::kChunkBytes;

// Where the chunks that the text holds whole, with the bytes a mark's test
// reads behind them, end: the first index no such chunk starts at.
std::size_t WholeChunksEnd(std::size_t size) {
    return size >= kChunkBytes + kMarkReach ? size - (kChunkBytes + kMarkReach) + 1 : 0;
}

// CR LF is one line end, also when the two bytes fall in two chunks.
inline ChunkMasks MasksOfEnds(std::uint64_t returns, std::uint64_t lineFeeds, std::uint64_t marks,
                              bool returnBefore) {
    const std::uint64_t behindReturn = returns << 1 | (returnBefore ? 1 : 0);
    const std::uint64_t ends = returns | (lineFeeds & ~behindReturn);
    return {ends, marks, static_cast<unsigned>(__builtin_popcountll(ends))};
}

ChunkMasks MasksByteWise(const char* chunk, bool returnBefore) {
    std::uint64_t returns = 0;
    std::uint64_t lineFeeds = 0;
    std::uint64_t marks = 0;
    for (std::size_t i = 0; i < kChunkBytes; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (chunk[i] == '\r') returns |= bit;
        if (chunk[i] == '\n') lineFeeds |= bit;
        if (IsMarkAt(chunk[i], chunk[i + 1], chunk[i + 2])) marks |= bit;
    }
    return MasksOfEnds(returns, lineFeeds, marks, returnBefore);
}

// The index of the last line end of a chunk at base; ends is not 0.
inline std::size_t LastEndOf(std::size_t base, std::uint64_t ends) {
    return base + (kChunkBytes - 1 - static_cast<std::size_t>(__builtin_clzll(ends)));
}

// The chunks from from to end (whole chunks, with the bytes a mark's test
// reads behind them), passed while none holds a mark: one call for a run
// of them, so that a wide scan keeps its constants and its state in
// registers across the run.
template <typename Masks>
__attribute__((always_inline)) inline ChunkPass PassChunks(Masks masksOf, const char* text, std::size_t from,
                                                          std::size_t end, bool returnBefore) {
    ChunkPass pass;
    for (pass.base = from; pass.base < end; pass.base += kChunkBytes) {
        const char* chunk = text + pass.base;
        pass.masks = masksOf(chunk, returnBefore);
        if (pass.masks.marks != 0) return pass;
        if (pass.masks.ends != 0) {
            pass.ends += pass.masks.endCount;
            pass.lastEnd = LastEndOf(pass.base, pass.masks.ends);
        }
        returnBefore = chunk[kChunkBytes - 1] == '\r';
    }
    pass.returnBefore = returnBefore;
    return pass;
}

ChunkPass PassByteWise(const char* text, std::size_t from, std::size_t end, bool returnBefore) {
    return PassChunks(MasksByteWise, text, from, end, returnBefore);
}

constexpr ChunkScanFunctions kByteWiseScan{MasksByteWise, PassByteWise};

#if defined(__SSE2__)
// The case bit set turns a capital into its small letter and no other byte
// into one.
constexpr char kCaseBit = 0x20;

// Clears the bits of starts whose bytes are no mark after all.
std::uint64_t MarksAmong(std::uint64_t starts, const char* chunk) {
    std::uint64_t marks = starts;
    for (; starts != 0; starts &= starts - 1) {
        const unsigned at = static_cast<unsigned>(__builtin_ctzll(starts));
        if (!IsMarkAt(chunk[at], chunk[at + 1], chunk[at + 2])) marks &= ~(std::uint64_t{1} << at);
    }
    return marks;
}

constexpr std::size_t kBlockBytes = 16;

__m128i Load(const char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }
__m128i Is(__m128i bytes, char byte) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte)); }
std::uint64_t Bits(__m128i mask) { return static_cast<std::uint32_t>(_mm_movemask_epi8(mask)); }

// Sixteen bytes at a time, each mark by its first byte only; MarksAmong
// then tests each C, ':' and '#' found, which costs less than loading and
// comparing the two bytes behind every byte.
ChunkMasks MasksSse2(const char* chunk, bool returnBefore) {
    const __m128i caseBit = _mm_set1_epi8(kCaseBit);
    std::uint64_t returns = 0;
    std::uint64_t lineFeeds = 0;
    std::uint64_t starts = 0;
    for (std::size_t k = 0; k < kChunkBytes; k += kBlockBytes) {
        const __m128i first = Load(chunk + k);
        const __m128i marks = _mm_or_si128(Is(_mm_or_si128(first, caseBit), 'c'),
                                           _mm_or_si128(Is(first, ':'), Is(first, '#')));
        returns |= Bits(Is(first, '\r')) << k;
        lineFeeds |= Bits(Is(first, '\n')) << k;
        starts |= Bits(marks) << k;
    }
    return MasksOfEnds(returns, lineFeeds, MarksAmong(starts, chunk), returnBefore);
}

ChunkPass PassSse2(const char* text, std::size_t from, std::size_t end, bool returnBefore) {
    return PassChunks(MasksSse2, text, from, end, returnBefore);
}

// The same thirty-two bytes at a time, behind a check of the processor.
// A C is kept only when the byte behind it is O or A in any case or B:
// about one C in five of COBOL text is (PIC, SEC and the like are not), and
// testing the bytes behind each C costs more than one more load and a few
// compares of every block.
constexpr std::size_t kWideBlockBytes = 32;

__attribute__((target("avx2"))) __m256i LoadWide(const char* bytes) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}
__attribute__((target("avx2"))) __m256i IsWide(__m256i bytes, char byte) {
    return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(byte));
}
__attribute__((target("avx2"))) std::uint64_t BitsWide(__m256i mask) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(mask));
}

// MasksOfEnds counts the ends here in one instruction: every processor with
// AVX2 has POPCNT (ProcessorScan asks for both all the same).
__attribute__((target("avx2,popcnt"))) ChunkMasks MasksAvx2(const char* chunk, bool returnBefore) {
    const __m256i caseBit = _mm256_set1_epi8(kCaseBit);
    std::uint64_t returns = 0;
    std::uint64_t lineFeeds = 0;
    std::uint64_t starts = 0;
    for (std::size_t k = 0; k < kChunkBytes; k += kWideBlockBytes) {
        const __m256i first = LoadWide(chunk + k);
        const __m256i second = LoadWide(chunk + k + 1);
        const __m256i smallSecond = _mm256_or_si256(second, caseBit);
        const __m256i cOfMark = _mm256_and_si256(
            IsWide(_mm256_or_si256(first, caseBit), 'c'),
            _mm256_or_si256(_mm256_or_si256(IsWide(smallSecond, 'o'), IsWide(smallSecond, 'a')),
                            IsWide(second, 'B')));
        const __m256i marks = _mm256_or_si256(cOfMark, _mm256_or_si256(IsWide(first, ':'), IsWide(first, '#')));
        returns |= BitsWide(IsWide(first, '\r')) << k;
        lineFeeds |= BitsWide(IsWide(first, '\n')) << k;
        starts |= BitsWide(marks) << k;
    }
    return MasksOfEnds(returns, lineFeeds, MarksAmong(starts, chunk), returnBefore);
}

__attribute__((target("avx2,popcnt"))) ChunkPass PassAvx2(const char* text, std::size_t from, std::size_t end,
                                                          bool returnBefore) {
    return PassChunks(MasksAvx2, text, from, end, returnBefore);
}

ChunkScan ProcessorScan() {
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") ? ChunkScan::kAvx2 : ChunkScan::kSse2;
}

const ChunkScanFunctions* FunctionsOf(ChunkScan scan) {
    static constexpr ChunkScanFunctions kAvx2Scan{MasksAvx2, PassAvx2};
    static constexpr ChunkScanFunctions kSse2Scan{MasksSse2, PassSse2};
    switch (scan) {
        case ChunkScan::kAvx2: return &kAvx2Scan;
        case ChunkScan::kSse2: return &kSse2Scan;
        case ChunkScan::kByteWise: break;
    }
    return &kByteWiseScan;
}
#else
ChunkScan ProcessorScan() { return ChunkScan::kByteWise; }

const ChunkScanFunctions* FunctionsOf(ChunkScan) { return &kByteWiseScan; }
#endif

}  // namespace

ChunkScan WidestChunkScan() {
    static const ChunkScan widest = ProcessorScan();
    return widest;
}

DocumentLines::DocumentLines(std::string_view text, ChunkScan widest)
    : text_(text), scan_(FunctionsOf(std::min(widest, WidestChunkScan()))) {
    LoadChunk();
}

void DocumentLines::LoadChunk() {
    const char* chunk = text_.data() + base_;
    char last[kChunkBytes + kMarkReach];
    if (base_ + kChunkBytes + kMarkReach > text_.size()) {
        // The text's last chunk, behind it zeros: neither a line end nor a
        // mark's byte.
        std::memset(last, 0, sizeof last);
        // An empty text may have no bytes at all to copy from.
        if (base_ < text_.size()) std::memcpy(last, chunk, text_.size() - base_);
        chunk = last;
    }
    TakeChunk(scan_->masks(chunk, returnEndsChunk_), chunk);
}

void DocumentLines::TakeChunk(const ChunkMasks& masks, const char* chunk) {
    returnEndsChunk_ = chunk[kChunkBytes - 1] == '\r';
    ends_ = masks.ends;
    endCount_ = masks.endCount;
    marks_ = masks.marks;
}

std::size_t DocumentLines::StartBehind(std::size_t end) const {
    return text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? end + 2 : end + 1;
}

bool DocumentLines::NextChunk() {
    base_ += kChunkBytes;
    if (base_ >= text_.size()) return false;
    LoadChunk();
    return true;
}

bool DocumentLines::Next(DocumentLine& line) {
    const std::size_t size = text_.size();
    while (start_ < size) {
        if (ends_ == 0) {
            // The rest of the chunk is the line's.
            marked_ = marked_ || marks_ != 0;
            if (NextChunk()) continue;
            line = {start_, size, marked_, number_++};
            start_ = size;
            return true;
        }
        const unsigned bit = static_cast<unsigned>(__builtin_ctzll(ends_));
        ends_ &= ends_ - 1;
        --endCount_;
        const std::size_t at = base_ + bit;
        const std::uint64_t before = marks_ & ((std::uint64_t{1} << bit) - 1);
        marks_ &= ~before;
        line = {start_, at, marked_ || before != 0, number_++};
        marked_ = false;
        start_ = StartBehind(at);
        return true;
    }
    return false;
}

bool DocumentLines::NextMarked(DocumentLine& line) {
    while (start_ < text_.size()) {
        if (marked_ || marks_ != 0) {
            if (!Next(line)) return false;
            if (line.marked) return true;
            continue;
        }
        if (!PassUnmarkedChunks()) return false;
    }
    return false;
}

bool DocumentLines::PassUnmarkedChunks() {
    // Where the last line end passed is: the next line starts behind it,
    // looked for once, not in each chunk passed.
    std::size_t lastEnd = 0;
    bool passedEnd = false;
    do {
        if (ends_ != 0) {
            number_ += endCount_;
            lastEnd = LastEndOf(base_, ends_);
            passedEnd = true;
            ends_ = 0;
            endCount_ = 0;
        }
        const ChunkPass pass =
            scan_->pass(text_.data(), base_ + kChunkBytes, WholeChunksEnd(text_.size()), returnEndsChunk_);
        number_ += pass.ends;
        if (pass.ends != 0) {
            lastEnd = pass.lastEnd;
            passedEnd = true;
        }
        if (pass.masks.marks != 0) {
            base_ = pass.base;
            TakeChunk(pass.masks, text_.data() + base_);
            break;
        }
        // The run ended before a chunk that is not whole: that one as any.
        base_ = pass.base - kChunkBytes;
        returnEndsChunk_ = pass.returnBefore;
        if (!NextChunk()) return false;
    } while (marks_ == 0);
    if (passedEnd) start_ = StartBehind(lastEnd);
    return true;
}

}  // namespace kardo_check

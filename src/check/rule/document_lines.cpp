#include "check/rule/document_lines.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kardo_check {
namespace {

// A mark's test reads two bytes behind its first.
constexpr std::size_t kMarkReach = 2;
constexpr std::size_t kChunkBytes = DocumentLines::kChunkBytes;

struct ChunkMasks {
    std::uint64_t returns = 0;
    std::uint64_t lineFeeds = 0;
    std::uint64_t marks = 0;
};

#if defined(__SSE2__)
constexpr std::size_t kBlockBytes = 16;

__m128i Load(const char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }
__m128i Is(__m128i bytes, char byte) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte)); }
std::uint64_t Bits(__m128i mask) { return static_cast<std::uint32_t>(_mm_movemask_epi8(mask)); }

// Sixteen bytes at a time, each mark by its first byte only; IsMarkAt then
// tests each C, ':' and '#' found, which costs less than loading and
// comparing the two bytes behind every byte. The case bit set turns a
// capital into its small letter and no other byte into one.
ChunkMasks MasksOf(const char* chunk) {
    const __m128i caseBit = _mm_set1_epi8(0x20);
    ChunkMasks masks;
    for (std::size_t k = 0; k < kChunkBytes; k += kBlockBytes) {
        const __m128i first = Load(chunk + k);
        const __m128i marks = _mm_or_si128(Is(_mm_or_si128(first, caseBit), 'c'),
                                           _mm_or_si128(Is(first, ':'), Is(first, '#')));
        masks.returns |= Bits(Is(first, '\r')) << k;
        masks.lineFeeds |= Bits(Is(first, '\n')) << k;
        masks.marks |= Bits(marks) << k;
    }
    for (std::uint64_t starts = masks.marks; starts != 0; starts &= starts - 1) {
        const unsigned at = static_cast<unsigned>(__builtin_ctzll(starts));
        if (!IsMarkAt(chunk[at], chunk[at + 1], chunk[at + 2])) masks.marks &= ~(std::uint64_t{1} << at);
    }
    return masks;
}
#else
ChunkMasks MasksOf(const char* chunk) {
    ChunkMasks masks;
    for (std::size_t i = 0; i < kChunkBytes; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (chunk[i] == '\r') masks.returns |= bit;
        if (chunk[i] == '\n') masks.lineFeeds |= bit;
        if (IsMarkAt(chunk[i], chunk[i + 1], chunk[i + 2])) masks.marks |= bit;
    }
    return masks;
}
#endif

}  // namespace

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
    const ChunkMasks masks = MasksOf(chunk);
    // CR LF is one line end, also when the two bytes fall in two chunks.
    const std::uint64_t behindReturn = masks.returns << 1 | (returnEndsChunk_ ? 1 : 0);
    ends_ = masks.returns | (masks.lineFeeds & ~behindReturn);
    returnEndsChunk_ = (masks.returns >> (kChunkBytes - 1)) != 0;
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
        // No mark from start_ to the chunk's end: its lines are passed.
        if (ends_ != 0) {
            number_ += static_cast<std::size_t>(__builtin_popcountll(ends_));
            start_ = StartBehind(base_ + (kChunkBytes - 1 - static_cast<std::size_t>(__builtin_clzll(ends_))));
            ends_ = 0;
        }
        if (!NextChunk()) return false;
    }
    return false;
}

}  // namespace kardo_check

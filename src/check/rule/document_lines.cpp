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
    std::uint64_t ends = 0;
    std::uint64_t marks = 0;
};

#if defined(__SSE2__)
constexpr std::size_t kBlockBytes = 16;

__m128i Load(const char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }
__m128i Is(__m128i bytes, char byte) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte)); }
std::uint64_t Bits(__m128i mask) { return static_cast<std::uint32_t>(_mm_movemask_epi8(mask)); }

// Sixteen bytes at a time. The case bit set turns a capital into its small
// letter and no other byte into one, as in IsMarkAt.
ChunkMasks MasksOf(const char* chunk) {
    const __m128i caseBit = _mm_set1_epi8(0x20);
    ChunkMasks masks;
    for (std::size_t k = 0; k < kChunkBytes; k += kBlockBytes) {
        const __m128i first = Load(chunk + k);
        const __m128i second = Load(chunk + k + 1);
        const __m128i third = Load(chunk + k + 2);
        const __m128i secondSmall = _mm_or_si128(second, caseBit);
        const __m128i thirdSmall = _mm_or_si128(third, caseBit);
        const __m128i ends = _mm_or_si128(Is(first, '\r'), Is(first, '\n'));
        const __m128i behindC =
            _mm_or_si128(_mm_or_si128(_mm_and_si128(Is(secondSmall, 'o'), Is(thirdSmall, 'p')),
                                      _mm_and_si128(Is(secondSmall, 'a'), Is(thirdSmall, 'l'))),
                         _mm_and_si128(Is(second, 'B'), Is(third, ' ')));
        const __m128i marks = _mm_or_si128(
            _mm_and_si128(Is(_mm_or_si128(first, caseBit), 'c'), behindC),
            _mm_or_si128(_mm_and_si128(Is(first, ':'), Is(second, '\\')),
                         _mm_and_si128(_mm_and_si128(Is(first, '#'), Is(second, 'i')), Is(third, 'n'))));
        masks.ends |= Bits(ends) << k;
        masks.marks |= Bits(marks) << k;
    }
    return masks;
}
#else
ChunkMasks MasksOf(const char* chunk) {
    ChunkMasks masks;
    for (std::size_t i = 0; i < kChunkBytes; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (chunk[i] == '\r' || chunk[i] == '\n') masks.ends |= bit;
        if (IsMarkAt(chunk[i], chunk[i + 1], chunk[i + 2])) masks.marks |= bit;
    }
    return masks;
}
#endif

}  // namespace

void DocumentLines::LoadChunk() {
    ChunkMasks masks;
    if (base_ + kChunkBytes + kMarkReach <= text_.size()) {
        masks = MasksOf(text_.data() + base_);
    } else {
        // The text's last chunk, behind it zeros: neither a line end nor a
        // mark's byte.
        char last[kChunkBytes + kMarkReach] = {};
        if (base_ < text_.size()) std::memcpy(last, text_.data() + base_, text_.size() - base_);
        masks = MasksOf(last);
    }
    ends_ = masks.ends;
    marks_ = masks.marks;
}

bool DocumentLines::Next(DocumentLine& line) {
    const std::size_t size = text_.size();
    while (start_ < size) {
        if (ends_ == 0) {
            // The rest of the chunk is the line's.
            marked_ = marked_ || marks_ != 0;
            base_ += kChunkBytes;
            if (base_ >= size) {
                line = {start_, size, marked_};
                start_ = size;
                return true;
            }
            LoadChunk();
            continue;
        }
        const unsigned bit = static_cast<unsigned>(__builtin_ctzll(ends_));
        ends_ &= ends_ - 1;
        const std::size_t at = base_ + bit;
        if (at < start_) continue;  // the LF of a CR LF
        const std::uint64_t before = marks_ & ((std::uint64_t{1} << bit) - 1);
        marks_ &= ~before;
        line = {start_, at, marked_ || before != 0};
        marked_ = false;
        start_ = at + 1;
        if (text_[at] == '\r' && start_ < size && text_[start_] == '\n') ++start_;
        return true;
    }
    return false;
}

}  // namespace kardo_check

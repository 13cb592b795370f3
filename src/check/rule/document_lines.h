// A document's lines in one pass over its bytes: where each ends, and
// whether it holds a mark of what the rule reads. A line without a mark
// holds no keyword of the rule and no COPY or CALL in any case: it takes
// no reference, warns about nothing and is no noise, so the line loop
// passes it without another look at its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kardo_check {

// The marks, each at the index of its first byte: C followed by OP, AL (in
// any case: COPY and CALL, which the warnings look for written otherwise
// too) or "B " (CB); ":\"; "#in" (#include). Every keyword of the rule
// starts with one.
constexpr bool IsMarkAt(char first, char second, char third) {
    const char c = static_cast<char>(first | 0x20);
    const char s = static_cast<char>(second | 0x20);
    const char t = static_cast<char>(third | 0x20);
    return (c == 'c' && ((s == 'o' && t == 'p') || (s == 'a' && t == 'l') || (second == 'B' && third == ' '))) ||
           (first == ':' && second == '\\') || (first == '#' && second == 'i' && third == 'n');
}

// How a chunk's bytes are looked at: one at a time, sixteen at once (SSE2)
// or thirty-two (AVX2). Each gives the same lines and marks.
enum class ChunkScan : unsigned char { kByteWise, kSse2, kAvx2 };

// The widest scan that this build and the processor it runs on offer.
ChunkScan WidestChunkScan();

struct ChunkMasks;
struct ChunkScanFunctions;

struct DocumentLine {
    std::size_t start = 0;
    std::size_t end = 0;   // the line's CR or LF, or the text's end
    bool marked = false;   // a mark starts in [start, end)
    std::size_t number = 0;  // 1-based
};

// The lines as the editor splits them: each ends at CR LF, LF or CR; a text
// that ends with a line end has no empty line behind it.
class DocumentLines {
public:
    // widest: the widest scan to use, if the processor offers it (the
    // tests ask for each one).
    explicit DocumentLines(std::string_view text, ChunkScan widest = ChunkScan::kAvx2);

    // The next line; false behind the last.
    bool Next(DocumentLine& line);
    // The next marked line, passing the others a chunk at a time, unless
    // they end in a chunk that holds a mark.
    bool NextMarked(DocumentLine& line);

    // Bytes looked at together: one bit each in a chunk's masks.
    static constexpr std::size_t kChunkBytes = 64;

private:
    void LoadChunk();
    // The chunk at base_ (its bytes at chunk) as masks found it.
    void TakeChunk(const ChunkMasks& masks, const char* chunk);
    // Loads the next chunk; false when the text ends before it.
    bool NextChunk();
    // Passes the lines from start_ up to the next chunk that holds a mark,
    // none of them marked, whole chunks a run at a time; false when the
    // text ends first.
    bool PassUnmarkedChunks();
    // Where the line behind a line end at end starts.
    std::size_t StartBehind(std::size_t end) const;

    std::string_view text_;
    const ChunkScanFunctions* scan_;
    std::size_t base_ = 0;       // the chunk's first index
    std::uint64_t ends_ = 0;     // line ends in the chunk not yet passed (an LF behind a CR is none)
    std::uint64_t marks_ = 0;    // marks in the chunk not yet given to a line
    unsigned endCount_ = 0;      // how many ends_ holds
    std::size_t start_ = 0;      // the next line's start
    bool marked_ = false;        // a mark in an earlier chunk of the line
    bool returnEndsChunk_ = false;  // the chunk before ends with CR
    std::size_t number_ = 1;     // the next line's
};

}  // namespace kardo_check

// DocumentLines on any document, through each scan the processor offers,
// against a plain split and a plain search for the marks. The document is a heap block of its exact size, so that
// AddressSanitizer stops a read past its end (a chunk's masks read two
// bytes behind it).
//
// Input: the document's bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "check/rule/document_lines.h"
#include "fuzz_check.h"

namespace {

char Small(char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte; }

// C followed by OP or AL in any case, or by "B "; ":\"; "#in".
bool PlainMarkAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return at + i < text.size() ? text[at + i] : '\0'; };
    if (Small(byte(0)) == 'c') {
        const char second = Small(byte(1));
        const char third = Small(byte(2));
        return (second == 'o' && third == 'p') || (second == 'a' && third == 'l') ||
               (byte(1) == 'B' && byte(2) == ' ');
    }
    return (byte(0) == ':' && byte(1) == '\\') || (byte(0) == '#' && byte(1) == 'i' && byte(2) == 'n');
}

void CheckLines(std::string_view text, kardo_check::ChunkScan scan) {
    kardo_check::DocumentLines every(text, scan);
    kardo_check::DocumentLines marked(text, scan);
    kardo_check::DocumentLine line;
    kardo_check::DocumentLine next;
    bool marksLeft = marked.NextMarked(next);
    std::size_t start = 0;
    std::size_t number = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        bool hasMark = false;
        for (std::size_t at = start; at < end; ++at) hasMark = hasMark || PlainMarkAt(text, at);
        ++number;
        FUZZ_CHECK(every.Next(line));
        FUZZ_CHECK(line.start == start && line.end == end && line.number == number && line.marked == hasMark);
        if (hasMark) {
            FUZZ_CHECK(marksLeft);
            FUZZ_CHECK(next.start == start && next.end == end && next.number == number && next.marked);
            marksLeft = marked.NextMarked(next);
        }
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    FUZZ_CHECK(!every.Next(line));
    FUZZ_CHECK(!marksLeft);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<char> block(data, data + size);
    const std::string_view text(block.data(), block.size());
    using kardo_check::ChunkScan;
    for (const ChunkScan scan : {ChunkScan::kByteWise, ChunkScan::kSse2, ChunkScan::kAvx2}) {
        if (scan <= kardo_check::WidestChunkScan()) CheckLines(text, scan);
    }
    return 0;
}

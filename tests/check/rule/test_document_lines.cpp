// A document's lines and their marks (DocumentLines) against a plain split
// and a plain search, on fixed cases at the chunks' edges and on random
// documents of the bytes that matter, through each scan the processor
// offers (a scan it lacks is skipped, and says so). Built twice natively: as
// it is, and without SSE2 (test_document_lines_bytewise), the build the
// 32-bit Windows one is, which has the byte-wise scan only.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "check/rule/document_lines.h"
#include "check/text/ascii_case.h"
#include "core/reference.h"

using namespace kardo_check;

namespace kardo_check {

bool operator==(const DocumentLine& a, const DocumentLine& b) {
    return a.start == b.start && a.end == b.end && a.marked == b.marked && a.number == b.number;
}

std::ostream& operator<<(std::ostream& out, const DocumentLine& line) {
    return out << "{" << line.number << ": " << line.start << ", " << line.end << (line.marked ? ", marked}" : "}");
}

}  // namespace kardo_check

namespace {

constexpr std::size_t kChunk = DocumentLines::kChunkBytes;

constexpr ChunkScan kEveryScan[] = {ChunkScan::kByteWise, ChunkScan::kSse2, ChunkScan::kAvx2};

const char* NameOf(ChunkScan scan) {
    switch (scan) {
        case ChunkScan::kByteWise: return "bytewise";
        case ChunkScan::kSse2: return "sse2";
        case ChunkScan::kAvx2: return "avx2";
    }
    return "?";
}

std::vector<DocumentLine> Scanned(std::string_view text, ChunkScan scan = WidestChunkScan()) {
    std::vector<DocumentLine> lines;
    DocumentLines scanned(text, scan);
    DocumentLine line;
    while (scanned.Next(line)) lines.push_back(line);
    return lines;
}

std::vector<DocumentLine> ScannedMarked(std::string_view text, ChunkScan scan) {
    std::vector<DocumentLine> lines;
    DocumentLines scanned(text, scan);
    DocumentLine line;
    while (scanned.NextMarked(line)) lines.push_back(line);
    return lines;
}

std::vector<DocumentLine> MarkedOnly(const std::vector<DocumentLine>& lines) {
    std::vector<DocumentLine> marked;
    for (const DocumentLine& line : lines) {
        if (line.marked) marked.push_back(line);
    }
    return marked;
}

// The cases' lines in order, numbered from 1.
std::vector<DocumentLine> Numbered(std::vector<DocumentLine> lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].number = i + 1;
    return lines;
}

// A mark, searched for plainly: C followed by OP or AL in any case or by
// "B "; ":\"; "#in".
bool PlainMarkAt(std::string_view text, std::size_t at) {
    const std::string rest = AsciiLowercase(text.substr(at, 3));
    const std::string_view exact = text.substr(at, 3);
    return rest == "cop" || rest == "cal" || (rest[0] == 'c' && exact.substr(1) == "B ") ||
           exact.substr(0, 2) == ":\\" || exact == "#in";
}

// The editor's split: a line ends at its first CR or LF; CR LF is one end.
std::vector<DocumentLine> PlainLines(std::string_view text) {
    std::vector<DocumentLine> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        DocumentLine line{start, end, false, lines.size() + 1};
        for (std::size_t at = start; at < end; ++at) line.marked = line.marked || PlainMarkAt(text, at);
        lines.push_back(line);
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

struct LinesCase {
    const char* name;
    std::string text;
    std::vector<DocumentLine> expected;
};

void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }

std::string Filler(std::size_t bytes) { return std::string(bytes, 'x'); }

class DocumentLinesCases : public testing::TestWithParam<std::tuple<LinesCase, ChunkScan>> {};

TEST_P(DocumentLinesCases, SplitsAndMarksAsTheEditorReadsThem) {
    const auto& [c, scan] = GetParam();
    // A scan the processor lacks falls back to a narrower one, tested already.
    if (scan > WidestChunkScan()) GTEST_SKIP() << NameOf(scan) << " is not offered here";
    const std::vector<DocumentLine> expected = Numbered(c.expected);
    EXPECT_EQ(Scanned(c.text, scan), expected);
    EXPECT_EQ(ScannedMarked(c.text, scan), MarkedOnly(expected));
    EXPECT_EQ(PlainLines(c.text), expected) << "the plain split disagrees with the case";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, DocumentLinesCases,
    testing::Combine(testing::Values(
        LinesCase{"empty", "", {}},
        LinesCase{"one line without an end", "       COPY A.", {{0, 14, true}}},
        LinesCase{"an end at the text's end adds no line", "A\r\n", {{0, 1, false}}},
        LinesCase{"CR LF, LF and CR alone", "A\r\nB\nC\rD", {{0, 1}, {3, 4}, {5, 6}, {7, 8}}},
        LinesCase{"LF CR is two ends", "A\n\rB", {{0, 1}, {2, 2}, {3, 4}}},
        LinesCase{"empty lines", "\n\n\r\n", {{0, 0}, {1, 1}, {2, 2}}},
        LinesCase{"every mark",
                  "copy\nCaLl\ncB x\nC:\\X\n#include\n",
                  {{0, 4, true}, {5, 9, true}, {10, 14, true}, {15, 19, true}, {20, 28, true}}},
        LinesCase{"near misses",
                  "COMPUTE\nCB\nCb x\n:/\n#if\nCO\nC\n",
                  {{0, 7}, {8, 10}, {11, 15}, {16, 18}, {19, 22}, {23, 25}, {26, 27}}},
        LinesCase{"a mark cut by a line end", "CO\nPY CA\nLL", {{0, 2}, {3, 8}, {9, 11}}},
        LinesCase{"a mark at the text's end", "x COP", {{0, 5, true}}},
        LinesCase{"a mark in the first byte's line only", "CALL\nx", {{0, 4, true}, {5, 6}}},
        LinesCase{"a mark whose bytes cross a chunk's edge",
                  Filler(kChunk - 1) + "COPY\nx",
                  {{0, kChunk + 3, true}, {kChunk + 4, kChunk + 5}}},
        LinesCase{"a mark starting a chunk", Filler(kChunk) + "#in", {{0, kChunk + 3, true}}},
        LinesCase{"CR at a chunk's last byte, LF at the next's first",
                  Filler(kChunk - 1) + "\r\nCB y",
                  {{0, kChunk - 1}, {kChunk + 1, kChunk + 5, true}}},
        LinesCase{"a long line over chunks, marked in its middle",
                  Filler(3 * kChunk) + "call" + Filler(2 * kChunk) + "\nx",
                  {{0, 5 * kChunk + 4, true}, {5 * kChunk + 5, 5 * kChunk + 6}}},
        LinesCase{"a mark in the line before a chunk's end is not the next line's",
                  Filler(10) + "COPY\n" + Filler(kChunk) + "\n",
                  {{0, 14, true}, {15, 15 + kChunk}}},
        LinesCase{"unmarked chunks passed, CR LF across their edge, a mark behind",
                  Filler(10) + "\n" + Filler(kChunk - 12) + "\r\n" + Filler(kChunk) + "\nCOPY",
                  {{0, 10}, {11, kChunk - 1}, {kChunk + 1, 2 * kChunk + 1}, {2 * kChunk + 2, 2 * kChunk + 6, true}}},
        LinesCase{"CR LF across two chunks passed in one run",
                  "x\n" + Filler(kChunk - 2) + Filler(kChunk - 1) + "\r\n" + Filler(kChunk - 1) + "COPY",
                  {{0, 1}, {2, 2 * kChunk - 1}, {2 * kChunk + 1, 3 * kChunk + 4, true}}},
        LinesCase{"CR LF from a run's last chunk into the marked chunk it stops at",
                  "x\n" + Filler(kChunk - 2) + Filler(kChunk - 1) + "\r\nCOPY" + Filler(kChunk),
                  {{0, 1}, {2, 2 * kChunk - 1}, {2 * kChunk + 1, 3 * kChunk + 5, true}}},
        LinesCase{"the lines behind a marked one in its chunk passed and counted",
                  "COPY\nx\ny\n" + Filler(kChunk) + "\nCALL",
                  {{0, 4, true}, {5, 6}, {7, 8}, {9, kChunk + 9}, {kChunk + 10, kChunk + 14, true}}},
        LinesCase{"a line from a passed chunk over chunks without an end to a mark",
                  Filler(3) + "\n" + Filler(3 * kChunk) + "CALL",
                  {{0, 3}, {4, 3 * kChunk + 8, true}}},
        LinesCase{"zero bytes are neither ends nor marks", std::string("C\0PY\nC\0AL", 9), {{0, 4}, {5, 9}}},
        LinesCase{"trail bytes", "\x83\x5C" "CAL\n\x95\x5C", {{0, 5, true}, {6, 8}}}),  // ソCAL, 表
                     testing::ValuesIn(kEveryScan)),
    [](const testing::TestParamInfo<std::tuple<LinesCase, ChunkScan>>& info) {
        std::string name;
        for (const char* p = std::get<0>(info.param).name; *p != '\0'; ++p) {
            name += (*p >= 'a' && *p <= 'z') ? *p : '_';
        }
        return name + "_" + NameOf(std::get<1>(info.param)) + "_" + std::to_string(info.index);
    });

// Documents of the bytes that make or break a mark and a line, at every
// length around the chunks' edges; one byte in rareBytes of them (1: all)
// from those that make a mark, the others blanks, letters and line ends.
std::string RandomDocument(std::mt19937& random, std::size_t length, unsigned rareBytes = 1) {
    static const char kBytes[] = "CcOoPpAaLlBb :\\#in\r\n\"'x.-\x83\x5C";
    static const char kPlainBytes[] = "x x.\r\n\r\n";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kBytes - 2);
    std::uniform_int_distribution<std::size_t> pickPlain(0, sizeof kPlainBytes - 2);
    std::uniform_int_distribution<unsigned> rare(1, rareBytes);
    std::string text(length, ' ');
    for (char& byte : text) byte = rare(random) == 1 ? kBytes[pick(random)] : kPlainBytes[pickPlain(random)];
    return text;
}

class DocumentLinesScans : public testing::TestWithParam<ChunkScan> {};

TEST_P(DocumentLinesScans, RandomDocumentsSplitAndMarkAsThePlainSearch) {
    const ChunkScan scan = GetParam();
    // A scan the processor lacks falls back to a narrower one, tested already.
    if (scan > WidestChunkScan()) GTEST_SKIP() << NameOf(scan) << " is not offered here";
    std::mt19937 random(20261231);
    std::uniform_int_distribution<std::size_t> length(0, 5 * kChunk);
    // Marks everywhere, and marks rare enough that NextMarked passes whole
    // chunks of lines, and several in a row.
    for (const unsigned rareBytes : {1u, 30u, 400u}) {
        for (int round = 0; round < 8000; ++round) {
            const std::string text = RandomDocument(random, length(random), rareBytes);
            const std::vector<DocumentLine> expected = PlainLines(text);
            ASSERT_EQ(Scanned(text, scan), expected) << "document of " << text.size() << " bytes: " << text;
            ASSERT_EQ(ScannedMarked(text, scan), MarkedOnly(expected))
                << "document of " << text.size() << " bytes: " << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachScan, DocumentLinesScans, testing::ValuesIn(kEveryScan),
                         [](const testing::TestParamInfo<ChunkScan>& info) { return NameOf(info.param); });

// What lets the line loop pass an unmarked line: the core finds no keyword
// in it and it holds no COPY or CALL in any case, which alone the warnings
// and the noise rule look for.
bool HoldsWordInAnyCase(std::string_view line) {
    const std::string lower = AsciiLowercase(line);
    return lower.find("copy") != std::string::npos || lower.find("call") != std::string::npos;
}

TEST(DocumentLines, AnUnmarkedLineHoldsNothingTheRuleReads) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> length(0, 2 * kChunk);
    int marked = 0;
    int unmarked = 0;
    for (int round = 0; round < 8000; ++round) {
        const std::string text = RandomDocument(random, length(random));
        for (const DocumentLine& line : Scanned(text)) {
            const std::string_view bytes = std::string_view(text).substr(line.start, line.end - line.start);
            const std::string_view handedOver = bytes.substr(0, kLineCapacity - 1);
            ++(line.marked ? marked : unmarked);
            if (line.marked) continue;
            ASSERT_FALSE(ContainsReferenceKeyword(handedOver.data(), handedOver.size())) << bytes;
            ASSERT_FALSE(HoldsWordInAnyCase(handedOver)) << bytes;
        }
    }
    // Both kinds of line occur, or the check above proves nothing.
    EXPECT_GT(marked, 1000);
    EXPECT_GT(unmarked, 1000);
}

}  // namespace

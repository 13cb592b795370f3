// The read of a source file on real files, natively and under Wine: the
// identity of the handle it read from against a path's own, and a binary
// file told by its first block without the rest being read.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "check/io/file_identity.h"
#include "check/io/read_file.h"
#include "check_test_tree.h"

using namespace kardo_check;
using kardo_check_test::TestTree;

namespace {

constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
const std::string kLine = "       COPY A.\r\n";

std::string TextOf(std::size_t size) {
    std::string text;
    while (text.size() < size) text += kLine;
    text.resize(size);
    return text;
}

// The file's start, then NUL bytes up to size: sparse where the system
// makes it so, and quick to make either way.
void MakeFile(const TestTree& tree, const std::string& name, const std::string& start, std::uint64_t size) {
    tree.File(name, start);
    if (size > start.size()) std::filesystem::resize_file(tree.Path(name), size);
}

struct BinaryCase {
    const char* name;
    std::string start;
    std::uint64_t size;
    bool binaryStops;
    TextEncoding encoding;
    ReadOutcome outcome;
    std::uint64_t bytesRead;
};
void PrintTo(const BinaryCase& c, std::ostream* os) { *os << c.name; }

class BinaryFile : public testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryFile, IsToldByItsFirstBlock) {
    const BinaryCase& c = GetParam();
    TestTree tree;
    ASSERT_NO_FATAL_FAILURE(MakeFile(tree, "F.CBL", c.start, c.size));
    ReadAsk ask;
    ask.binaryStops = c.binaryStops;
    ask.encoding = c.encoding;
    FileBuffer buffer;
    ReadFacts facts;
    std::string reason;
    EXPECT_EQ(ReadSourceFile(tree.Utf8("F.CBL"), ask, buffer, facts, reason), c.outcome) << reason;
    EXPECT_EQ(facts.bytesRead, c.bytesRead);
    if (c.outcome == ReadOutcome::kBinary) {
        EXPECT_TRUE(buffer.bytes().empty());
        // Nor did it make room for the file.
        EXPECT_LE(buffer.capacity(), kBinaryProbeBytes);
    } else {
        ASSERT_EQ(buffer.bytes().size(), c.size);
        EXPECT_EQ(buffer.bytes().substr(0, c.start.size()), c.start);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BinaryFile,
    testing::Values(
        BinaryCase{"nul_at_byte_0_of_50_mb", "", 50 * kMegabyte, true, TextEncoding::kAuto, ReadOutcome::kBinary,
                   kBinaryProbeBytes},
        BinaryCase{"text_then_50_mb_of_nul", kLine, 50 * kMegabyte, true, TextEncoding::kAuto, ReadOutcome::kBinary,
                   kBinaryProbeBytes},
        BinaryCase{"nul_as_the_first_blocks_last_byte", TextOf(kBinaryProbeBytes - 1), kMegabyte, true,
                   TextEncoding::kAuto, ReadOutcome::kBinary, kBinaryProbeBytes},
        BinaryCase{"small_file_with_nul", std::string("AB\0C", 4), 4, true, TextEncoding::kAuto, ReadOutcome::kBinary,
                   4},
        // Read whole: the rule's own look at every byte tells it binary.
        BinaryCase{"first_nul_just_after_the_first_block", TextOf(kBinaryProbeBytes), kBinaryProbeBytes + 100, true,
                   TextEncoding::kAuto, ReadOutcome::kRead, kBinaryProbeBytes + 100},
        BinaryCase{"text_longer_than_a_block", TextOf(3 * kBinaryProbeBytes + 7), 3 * kBinaryProbeBytes + 7, true,
                   TextEncoding::kAuto, ReadOutcome::kRead, 3 * kBinaryProbeBytes + 7},
        BinaryCase{"empty", "", 0, true, TextEncoding::kAuto, ReadOutcome::kRead, 0},
        // UTF-16 holds NUL bytes as text.
        BinaryCase{"utf16_mark_then_nul", "\xFF\xFE", kMegabyte, true, TextEncoding::kAuto, ReadOutcome::kRead,
                   kMegabyte},
        BinaryCase{"said_utf16_without_a_mark", "", kMegabyte, true, TextEncoding::kUtf16Le, ReadOutcome::kRead,
                   kMegabyte},
        BinaryCase{"a_mark_but_said_shift_jis", "\xFF\xFE", kMegabyte, true, TextEncoding::kShiftJis,
                   ReadOutcome::kBinary, kBinaryProbeBytes},
        // The settings file's read: every byte, whatever they are.
        BinaryCase{"not_asked", "", kMegabyte, false, TextEncoding::kAuto, ReadOutcome::kRead, kMegabyte}));

TEST(BinaryFile, WholeFileWithALaterNulStaysBinary) {
    TestTree tree;
    ASSERT_NO_FATAL_FAILURE(MakeFile(tree, "F.CBL", TextOf(kBinaryProbeBytes + 1), kBinaryProbeBytes + 2));
    ReadAsk ask;
    ask.binaryStops = true;
    FileBuffer buffer;
    ReadFacts facts;
    std::string reason;
    ASSERT_EQ(ReadSourceFile(tree.Utf8("F.CBL"), ask, buffer, facts, reason), ReadOutcome::kRead) << reason;
    EXPECT_TRUE(HoldsBinaryBytes(buffer.bytes(), TextEncoding::kAuto));
}

// The read's identity, and a path's own by IdentifyFile, for two names.
struct SpellingCase {
    const char* name;
    const char* read;
    const char* identified;
    bool same;
};
void PrintTo(const SpellingCase& c, std::ostream* os) { *os << c.name; }

class ReadIdentity : public testing::TestWithParam<SpellingCase> {};

TEST_P(ReadIdentity, IsTheFilesWhateverItsSpelling) {
    const SpellingCase& c = GetParam();
    TestTree tree;
    ASSERT_NO_FATAL_FAILURE(tree.File("COPY/B.CBL", kLine));
    ASSERT_NO_FATAL_FAILURE(tree.File("COPY/OTHER.CBL", kLine));
    std::filesystem::create_hard_link(tree.Path("COPY/B.CBL"), tree.Path("SRC-LINK.CBL"));
    tree.Folder("SRC");

    ReadAsk ask;
    ask.identify = true;
    FileBuffer buffer;
    ReadFacts facts;
    std::string reason;
    ASSERT_EQ(ReadSourceFile(tree.Utf8(c.read), ask, buffer, facts, reason), ReadOutcome::kRead) << reason;
    FileIdentity byPath;
    ASSERT_TRUE(IdentifyFile(tree.Utf8(c.identified), byPath, reason)) << reason;
    EXPECT_EQ(facts.identity == byPath, c.same);
}

// A binary file stops the read early and is still told: the run records
// it without lines, as it did when it read the whole file.
TEST(ReadIdentity, OfABinaryFileToo) {
    TestTree tree;
    ASSERT_NO_FATAL_FAILURE(MakeFile(tree, "BIN.CBL", "", kMegabyte));
    ReadAsk ask;
    ask.binaryStops = true;
    ask.identify = true;
    FileBuffer buffer;
    ReadFacts facts;
    std::string reason;
    ASSERT_EQ(ReadSourceFile(tree.Utf8("BIN.CBL"), ask, buffer, facts, reason), ReadOutcome::kBinary) << reason;
    FileIdentity byPath;
    ASSERT_TRUE(IdentifyFile(tree.Utf8("BIN.CBL"), byPath, reason)) << reason;
    EXPECT_TRUE(facts.identity == byPath);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadIdentity,
                         testing::Values(SpellingCase{"same_name", "COPY/B.CBL", "COPY/B.CBL", true},
                                         SpellingCase{"hard_link", "SRC-LINK.CBL", "COPY/B.CBL", true},
                                         SpellingCase{"dot_dot", "SRC/../COPY/B.CBL", "COPY/B.CBL", true},
                                         SpellingCase{"another_file_alike", "COPY/OTHER.CBL", "COPY/B.CBL", false}));

}  // namespace

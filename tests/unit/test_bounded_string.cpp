/*
 * Checks CopyBounded and AppendBounded, whose capacity counts bytes and includes the terminator.
 * The table covers calls with a usable capacity, where text that does not fit is cut and reported
 * as truncated. The separate tests cover refused calls, which must leave the destination
 * untouched, and the largest capacity accepted. Buffers are mostly filled with a known byte
 * beforehand, so that a stray write shows.
 */
#include "core/bounded_string.h"

#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr unsigned char kPoison = 0xBD;

struct BoundedCase {
    const char* name;
    bool append;
    const char* initial;  // destination before the call (append only)
    // Must not exceed the 32 bytes of the test's buffer, or the call could write past it and the
    // check behind the capacity would look at nothing.
    std::uint32_t capacity;
    const char* source;
    BoundedResult result;
    const char* expected;  // destination after the call
};

void PrintTo(const BoundedCase& c, std::ostream* os) { *os << c.name; }

class BoundedStringTable : public testing::TestWithParam<BoundedCase> {};

TEST_P(BoundedStringTable, ResultAndDestination) {
    const BoundedCase& c = GetParam();
    char buffer[32];
    std::memset(buffer, kPoison, sizeof buffer);
    // The terminator is copied too, because an append has to find the end of the text within the
    // capacity.
    if (c.append) std::memcpy(buffer, c.initial, std::strlen(c.initial) + 1);
    // For "AB" plus "CDEFG" at capacity 6, five bytes are left for text and two are taken, so
    // "CDE" is added and the result is kBoundedTruncated.
    const BoundedResult result =
        c.append ? AppendBounded(buffer, c.capacity, c.source) : CopyBounded(buffer, c.capacity, c.source);
    EXPECT_EQ(result, c.result);
    EXPECT_STREQ(buffer, c.expected);
    // Nothing is written at or behind the capacity.
    for (std::size_t i = c.capacity; i < sizeof buffer; ++i) {
        ASSERT_EQ(static_cast<unsigned char>(buffer[i]), kPoison) << "byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundedStringTable,
    testing::Values(
        BoundedCase{"copy_fits_with_one_to_spare", false, "", 6, "ABCDE", kBoundedOk, "ABCDE"},
        BoundedCase{"copy_shorter", false, "", 6, "AB", kBoundedOk, "AB"},
        BoundedCase{"copy_empty_source", false, "", 1, "", kBoundedOk, ""},
        BoundedCase{"copy_exactly_capacity_is_cut", false, "", 6, "ABCDEF", kBoundedTruncated, "ABCDE"},
        BoundedCase{"copy_longer_is_cut", false, "", 4, "ABCDEFGH", kBoundedTruncated, "ABC"},
        BoundedCase{"copy_capacity_one_keeps_only_terminator", false, "", 1, "A", kBoundedTruncated, ""},
        // A cut counts bytes: the lead byte of ソ (0x83 0x5C) may stay alone.
        BoundedCase{"copy_cut_inside_double_byte", false, "", 3, "A\x83\x5C", kBoundedTruncated, "A\x83"},
        BoundedCase{"append_fits", true, "AB", 6, "CDE", kBoundedOk, "ABCDE"},
        BoundedCase{"append_is_cut", true, "AB", 6, "CDEFG", kBoundedTruncated, "ABCDE"},
        BoundedCase{"append_to_full_destination", true, "ABCDE", 6, "X", kBoundedTruncated, "ABCDE"},
        BoundedCase{"append_empty_to_full_destination", true, "ABCDE", 6, "", kBoundedOk, "ABCDE"},
        BoundedCase{"append_to_empty", true, "", 4, "ABC", kBoundedOk, "ABC"}),
    [](const testing::TestParamInfo<BoundedCase>& info) { return std::string(info.param.name); });

// Zero leaves no room even for a terminator; the other two values have the top bit set.
TEST(BoundedString, InvalidCapacityWritesNothing) {
    for (std::uint32_t capacity : {0u, 0x80000000u, 0xFFFFFFFFu}) {
        char buffer[8];
        std::memset(buffer, kPoison, sizeof buffer);
        // Gives the append a valid empty string, so that the capacity alone can be the reason for
        // its refusal. The copy starts one byte later, where even a lone terminator would
        // overwrite poison.
        buffer[0] = '\0';
        EXPECT_EQ(CopyBounded(buffer + 1, capacity, "A"), kBoundedInvalidArgument) << capacity;
        EXPECT_EQ(AppendBounded(buffer, capacity, "A"), kBoundedInvalidArgument) << capacity;
        EXPECT_EQ(buffer[0], '\0');
        for (std::size_t i = 1; i < sizeof buffer; ++i) EXPECT_EQ(static_cast<unsigned char>(buffer[i]), kPoison);
    }
}

TEST(BoundedString, LargestValidCapacityIsAccepted) {
    char buffer[4] = {};
    // The capacity claims far more than the four bytes there are. This works only as long as the
    // copy stops after the terminator; padding the rest, as strncpy does, would overrun the
    // buffer.
    EXPECT_EQ(CopyBounded(buffer, kMaxBoundedCapacity, "ABC"), kBoundedOk);
    EXPECT_STREQ(buffer, "ABC");
}

TEST(BoundedString, AppendWithoutTerminatorWithinCapacityWritesNothing) {
    char buffer[8];
    std::memset(buffer, 'X', sizeof buffer);
    // None of the first four bytes is a terminator, so there is no end to append at. The bytes
    // behind them hold 'X' too, so a write beyond the capacity would also show.
    EXPECT_EQ(AppendBounded(buffer, 4, "A"), kBoundedInvalidArgument);
    for (char c : buffer) EXPECT_EQ(c, 'X');
}

}  // namespace

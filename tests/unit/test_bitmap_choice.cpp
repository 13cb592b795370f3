/*
 * Holds three functions to tables of exact answers: ChooseBitmap and ChooseMaskColour, both called
 * with the one flags word of a row, and InfoValue, called with an index. Each row runs as a test
 * of its own and shares no state with the others, so their order does not matter. The expected
 * numbers are literals in the rows, so a number changed in the functions fails the rows that use
 * it.
 */
#include "core/bitmap_choice.h"

#include <ostream>

#include <gtest/gtest.h>

namespace {

struct FlagsCase {
    const char* name;
    std::uint32_t flags;
    std::uint32_t bitmap;
    std::uint32_t mask;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FlagsCase. The suite has no name generator and its tests are merely numbered; this text is what
// tells which row failed.
void PrintTo(const FlagsCase& c, std::ostream* os) { *os << c.name; }

class BitmapChoiceTable : public testing::TestWithParam<FlagsCase> {};

TEST_P(BitmapChoiceTable, BitmapAndMaskColour) {
    const FlagsCase& c = GetParam();
    EXPECT_EQ(ChooseBitmap(c.flags), c.bitmap);
    EXPECT_EQ(ChooseMaskColour(c.flags), c.mask);
}

constexpr std::uint32_t kGrey = 0x808080;

// Traced for 0x231: bit 0x20 outranks 0x10, bit 0x200 picks the open pair 113 and 114, and bit 0x1
// takes the second of the pair, 114. 0xFFFFFCCE is the complement of 0x331, so it sets every bit
// except the five that count.
INSTANTIATE_TEST_SUITE_P(
    Flags, BitmapChoiceTable,
    testing::Values(
        FlagsCase{"none_16_colours_small", 0x0, 101, 0}, FlagsCase{"16_colours_large", 0x1, 102, 0},
        // In 16 colours the disabled and open bits are not looked at.
        FlagsCase{"16_colours_disabled_open_ignored", 0x300, 101, 0},
        FlagsCase{"16_colours_large_disabled_open_ignored", 0x301, 102, 0},
        FlagsCase{"256_small", 0x10, 103, kGrey}, FlagsCase{"256_large", 0x11, 104, kGrey},
        FlagsCase{"256_disabled", 0x110, 105, kGrey}, FlagsCase{"256_disabled_large", 0x111, 106, kGrey},
        FlagsCase{"256_open", 0x210, 107, kGrey}, FlagsCase{"256_open_large", 0x211, 108, kGrey},
        FlagsCase{"256_disabled_wins_over_open", 0x310, 105, kGrey},
        FlagsCase{"true_small", 0x20, 109, kGrey}, FlagsCase{"true_large", 0x21, 110, kGrey},
        FlagsCase{"true_wins_over_256", 0x30, 109, kGrey},
        FlagsCase{"true_and_256_large", 0x31, 110, kGrey},
        FlagsCase{"true_disabled", 0x120, 111, kGrey}, FlagsCase{"true_disabled_large", 0x121, 112, kGrey},
        FlagsCase{"true_disabled_wins_over_open", 0x320, 111, kGrey},
        FlagsCase{"true_open", 0x220, 113, kGrey}, FlagsCase{"true_open_large", 0x221, 114, kGrey},
        FlagsCase{"true_open_with_256_bit", 0x231, 114, kGrey},
        // Bits outside the five are ignored.
        FlagsCase{"other_bits_ignored_16", 0xFFFFFCCEu, 101, 0},
        FlagsCase{"other_bits_ignored_true_open_large", 0xFFFFFCCEu | 0x221, 114, kGrey}));

struct InfoCase {
    const char* name;
    std::uint32_t index;
    std::uint32_t value;
};

void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.name; }

class InfoValueTable : public testing::TestWithParam<InfoCase> {};

TEST_P(InfoValueTable, Value) { EXPECT_EQ(InfoValue(GetParam().index), GetParam().value); }

// Indexes above 6 expect 0, tried right behind the last one and at the largest 32-bit value.
INSTANTIATE_TEST_SUITE_P(Indexes, InfoValueTable,
                         testing::Values(InfoCase{"zero", 0, 0}, InfoCase{"one", 1, 1}, InfoCase{"two", 2, 7000},
                                         InfoCase{"three", 3, 6000}, InfoCase{"four", 4, 1}, InfoCase{"five", 5, 0},
                                         InfoCase{"six", 6, 1}, InfoCase{"seven", 7, 0},
                                         InfoCase{"largest", 0xFFFFFFFFu, 0}));

}  // namespace

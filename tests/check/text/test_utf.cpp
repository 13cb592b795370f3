// UTF-8 and UTF-16 as Windows' CP_UTF8 conversion gives them, and UTF-16
// code units out of bytes. The full comparison with Windows' own is
// test_utf_live (under Wine).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "check/text/utf.h"
#include "hex_text.h"

using namespace kardo_check;
using check_test::Hex;
using check_test::Hex16;

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
    std::u16string lossy;
};
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, StrictAndLossy) {
    std::u16string strict = u"poison";
    EXPECT_EQ(Utf8ToUtf16(GetParam().bytes, strict), GetParam().valid);
    EXPECT_EQ(Hex16(strict), GetParam().valid ? Hex16(GetParam().lossy) : "");
    EXPECT_EQ(Hex16(Utf8ToUtf16Lossy(GetParam().bytes)), Hex16(GetParam().lossy));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8,
    testing::Values(
        Utf8Case{"ascii_and_japanese", "A\xE3\x82\xBD", true, u"A\u30BD"},
        Utf8Case{"four_bytes_give_a_pair", "\xF0\x9F\x98\x80", true, u"\U0001F600"},
        Utf8Case{"stray_continuation", "A\x80" "B", false, u"A\uFFFD" "B"},
        Utf8Case{"overlong_slash", "\xC0\xAF", false, u"\uFFFD\uFFFD"},
        // Windows takes the bytes up to the one that makes the value impossible.
        Utf8Case{"encoded_surrogate", "\xED\xA0\x80", false, u"\uFFFD\uFFFD"},
        Utf8Case{"overlong_three_bytes", "\xE0\x9B\xBB", false, u"\uFFFD\uFFFD"},
        Utf8Case{"cut_sequence_is_one_replacement", "\xE3\x82" "A", false, u"\uFFFD" "A"},
        // Cut by the end of the text: one U+FFFD for the rest, whatever it is.
        Utf8Case{"cut_at_the_end", "\xF0\x9F\x98", false, u"\uFFFD"},
        Utf8Case{"cut_at_the_end_takes_the_letter", "A\xE3" "B", false, u"A\uFFFD"},
        Utf8Case{"above_10ffff", "\xF4\x90\x80\x80", false, u"\uFFFD\uFFFD\uFFFD"}));

TEST(Utf16ToUtf8, PairsJoinAndLoneSurrogatesAreReplaced) {
    EXPECT_EQ(Hex(Utf16ToUtf8(u"A\u30BD\U0001F600")), Hex("A\xE3\x82\xBD\xF0\x9F\x98\x80"));
    const std::u16string lone = {u'A', static_cast<char16_t>(0xD800), u'B', static_cast<char16_t>(0xDC00)};
    EXPECT_EQ(Hex(Utf16ToUtf8(lone)), Hex("A\xEF\xBF\xBD" "B\xEF\xBF\xBD"));
}

struct UnitsCase {
    const char* name;
    std::string bytes;
    bool bigEndian;
    std::u16string units;
};
void PrintTo(const UnitsCase& c, std::ostream* os) { *os << c.name; }

class Units : public testing::TestWithParam<UnitsCase> {};

TEST_P(Units, WholeCodeUnitsOnly) {
    EXPECT_EQ(Hex16(Utf16Units(GetParam().bytes, GetParam().bigEndian)), Hex16(GetParam().units));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Units,
    testing::Values(
        UnitsCase{"little_endian", std::string("A\0\xBD\x30", 4), false, u"A\u30BD"},  // Aソ
        UnitsCase{"big_endian", std::string("\0A\x30\xBD", 4), true, u"A\u30BD"},
        UnitsCase{"nul_is_a_unit", std::string("\0\0B\0", 4), false, std::u16string(u"\0B", 2)},
        // A surrogate pair stays two units; a lone one is kept as it is.
        UnitsCase{"pair_and_lone_surrogate", std::string("\x3D\xD8\x00\xDE\x00\xDC", 6), false,
                  std::u16string{static_cast<char16_t>(0xD83D), static_cast<char16_t>(0xDE00), static_cast<char16_t>(0xDC00)}},
        UnitsCase{"odd_last_byte_left_out", std::string("A\0B", 3), false, u"A"},
        UnitsCase{"one_byte_is_nothing", "A", true, u""},
        UnitsCase{"empty", "", false, u""}));

}  // namespace

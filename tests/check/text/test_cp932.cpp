// Code page 932 to UTF-16 and back, as Windows converts. The full comparison
// with Windows' own conversion is test_cp932_live (under Wine); these rows
// also hold natively, where glibc's SHIFT_JIS would give other answers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "check/text/cp932.h"
#include "hex_text.h"

using namespace kardo_check;
using check_test::Hex;
using check_test::Hex16;

namespace {

struct Cp932Case {
    const char* name;
    std::string bytes;
    std::u16string text;
};
void PrintTo(const Cp932Case& c, std::ostream* os) { *os << c.name; }

class Cp932Decode : public testing::TestWithParam<Cp932Case> {};

TEST_P(Cp932Decode, GivesWindowsCharacters) {
    EXPECT_EQ(Hex16(DecodeCp932(GetParam().bytes)), Hex16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Cp932Decode,
    testing::Values(
        // glibc's SHIFT_JIS: U+00A5, U+203E, U+301C, U+2016, U+2212.
        Cp932Case{"backslash_and_tilde_are_ascii", "\x5C\x7E", u"\u005C\u007E"},
        Cp932Case{"wave_dash_row_is_fullwidth_tilde", "\x81\x60\x81\x61\x81\x7C", u"\uFF5E\u2225\uFF0D"},
        Cp932Case{"trail_5c", "\x83\x5C\x95\x5C", u"\u30BD\u8868"},  // ソ表
        Cp932Case{"nec_row_13_and_ibm_extension", "\x87\x40\xED\x40\xFA\x40", u"\u2460\u7E8A\u2170"},  // ① 纊 ⅰ
        Cp932Case{"odd_single_bytes", std::string("\x80\xA0\xFD\xFE\xFF", 5), u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},
        Cp932Case{"lead_byte_alone_at_the_end", "A\x83", u"A\u30FB"},
        Cp932Case{"lead_byte_before_nul_stands_alone", std::string("\x83\x00" "B", 3), std::u16string(u"\u30FB\u0000B", 3)},
        // Windows takes any other byte after a lead byte as its trail.
        Cp932Case{"invalid_trail_is_taken_with_the_lead", "\x81\x20" "B", u"\u30FB" "B"},
        Cp932Case{"unassigned_pair", "\x85\x40", u"\u30FB"},
        Cp932Case{"user_defined_row", "\xF0\x40", u"\uE000"}));

struct Cp932EncodeCase {
    const char* name;
    std::u16string text;
    std::string bytes;
};
void PrintTo(const Cp932EncodeCase& c, std::ostream* os) { *os << c.name; }

class Cp932Encode : public testing::TestWithParam<Cp932EncodeCase> {};

TEST_P(Cp932Encode, GivesWindowsBytes) {
    EXPECT_EQ(Hex(EncodeCp932(GetParam().text)), Hex(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Cp932Encode,
    testing::Values(
        Cp932EncodeCase{"japanese", u"\u30BD\u30FC\u30B9\u8868", "\x83\x5C\x81\x5B\x83\x58\x95\x5C"},  // ソース表
        // One character, several byte sequences: Windows' pick.
        Cp932EncodeCase{"not_sign_from_row_81", u"\uFFE2", "\x81\xCA"},
        Cp932EncodeCase{"small_roman_numeral_from_ibm_row", u"\u2170", "\xFA\x40"},
        Cp932EncodeCase{"ibm_kanji_from_ibm_row_not_nec_selected", u"\u7E8A", "\xFA\x5C"},
        // Best fit, then '?'.
        Cp932EncodeCase{"yen_sign_becomes_backslash", u"\u00A5", "\x5C"},
        Cp932EncodeCase{"accented_letters_lose_accents", u"\u00E9\u00C0", "eA"},
        Cp932EncodeCase{"euro_and_wave_dash_have_none", u"\u20AC\u301C", "??"},
        Cp932EncodeCase{"surrogate_pair_is_two_units", u"\U0001F600", "??"},
        Cp932EncodeCase{"lone_surrogate", std::u16string(1, static_cast<char16_t>(0xDC00)), "?"}));

}  // namespace

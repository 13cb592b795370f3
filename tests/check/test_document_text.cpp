// The document's text as the plug-in gets it (code page 932), and the two
// conversions under it. The full comparison with Windows' own conversions
// is test_cp932_live and test_utf_live (under Wine); these rows also hold
// natively, where glibc's SHIFT_JIS would give other answers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "check/text/cp932.h"
#include "check/text/document_text.h"
#include "check/text/utf.h"
#include "hex_text.h"

using namespace kardo_check;
using check_test::Hex;
using check_test::Hex16;

namespace {

// Runs tables of rows through the code page 932, UTF-8 and UTF-16 conversions one by one, then
// through the step that joins them. Each table feeds one parameterised test body. The Document
// rows give a whole file's bytes and an encoding: Shift-JIS passes unchanged, while the other
// forms end as code page 932 bytes, with '?' where a character has none. The last tests cover the
// encoding words and the UTF-16 mark.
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

// A literal holding a NUL is given its length, or the string would end there. The NUL row must
// give three characters for 83 00 42: U+30FB, NUL and B. The bytes 81 20 42 give only two, because
// 20 is swallowed with its lead.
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

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
    // For a valid row this is also what the strict conversion must give; for an invalid one the
    // strict result must be empty.
    std::u16string lossy;
};
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, StrictAndLossy) {
    // Starts non-empty, so that a failed conversion which leaves its output untouched is caught:
    // the output must be cleared.
    std::u16string strict = u"poison";
    EXPECT_EQ(Utf8ToUtf16(GetParam().bytes, strict), GetParam().valid);
    EXPECT_EQ(Hex16(strict), GetParam().valid ? Hex16(GetParam().lossy) : "");
    EXPECT_EQ(Hex16(Utf8ToUtf16Lossy(GetParam().bytes)), Hex16(GetParam().lossy));
}

// Literals are split after an escape because a following A or B would be read as another hex
// digit. E3 82 41 has the three bytes its lead asks for, so the A is checked and kept; E3 42 is
// one byte short at the end, so the B goes into the single U+FFFD. F4 90 80 80 gives three: one
// for F4 90, then one for each 80.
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
    // Built from single units because a universal character name cannot stand for a surrogate.
    // D800 is followed by B and DC00 has no high half before it, so each becomes EF BF BD, the
    // UTF-8 form of U+FFFD.
    const std::u16string lone = {u'A', static_cast<char16_t>(0xD800), u'B', static_cast<char16_t>(0xDC00)};
    EXPECT_EQ(Hex(Utf16ToUtf8(lone)), Hex("A\xEF\xBF\xBD" "B\xEF\xBF\xBD"));
}

struct DocumentCase {
    const char* name;
    std::string file;
    TextEncoding encoding;
    std::string cp932;
};
void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.name; }

class Document : public testing::TestWithParam<DocumentCase> {};

TEST_P(Document, ReachesThePlugInAsCodePage932) {
    std::string converted;
    // The view may point into converted or into the file's own bytes, so both must outlive it.
    const std::string_view text = DocumentAsCp932(GetParam().file, GetParam().encoding, converted);
    EXPECT_EQ(Hex(std::string(text)), Hex(GetParam().cp932));
    // Shift-JIS is the file's own bytes, not a copy.
    if (text.data() != converted.data()) {
        // GetParam returns a reference to the stored row, so the address is the same on each call
        // and can be compared.
        EXPECT_EQ(text.data(), GetParam().file.data());
    }
}

// "COPY ソース." in each form.
const std::string kSjis = "COPY \x83\x5C\x81\x5B\x83\x58.";
const std::string kUtf8 = "COPY \xE3\x82\xBD\xE3\x83\xBC\xE3\x82\xB9.";
// Nine units make 18 bytes; the length is needed because the ASCII characters bring zero bytes.
const std::string kUtf16Le = std::string("C\0O\0P\0Y\0 \0\xBD\x30\xFC\x30\xB9\x30.\0", 18);
const std::string kUtf16Be = std::string("\0C\0O\0P\0Y\0 \x30\xBD\x30\xFC\x30\xB9\0.", 18);

INSTANTIATE_TEST_SUITE_P(
    Rows, Document,
    testing::Values(
        DocumentCase{"no_mark_is_shift_jis_unchanged", kSjis + "\r\n\x80\xA0", TextEncoding::kAuto, kSjis + "\r\n\x80\xA0"},
        DocumentCase{"utf8_mark", "\xEF\xBB\xBF" + kUtf8, TextEncoding::kAuto, kSjis},
        DocumentCase{"utf16le_mark", "\xFF\xFE" + kUtf16Le, TextEncoding::kAuto, kSjis},
        DocumentCase{"utf16be_mark", "\xFE\xFF" + kUtf16Be, TextEncoding::kAuto, kSjis},
        DocumentCase{"utf8_without_mark_is_taken_as_shift_jis", kUtf8, TextEncoding::kAuto, kUtf8},
        DocumentCase{"encoding_utf8_without_mark", kUtf8, TextEncoding::kUtf8, kSjis},
        DocumentCase{"encoding_utf8_drops_its_mark", "\xEF\xBB\xBF" + kUtf8, TextEncoding::kUtf8, kSjis},
        DocumentCase{"encoding_utf16le_without_mark", kUtf16Le, TextEncoding::kUtf16Le, kSjis},
        DocumentCase{"encoding_utf16be_without_mark", kUtf16Be, TextEncoding::kUtf16Be, kSjis},
        DocumentCase{"encoding_shift_jis_keeps_a_mark", "\xEF\xBB\xBF" "A", TextEncoding::kShiftJis, "\xEF\xBB\xBF" "A"},
        // What code page 932 lacks: best fit, else '?'; a yen sign becomes a backslash.
        DocumentCase{"characters_cp932_lacks", "\xEF\xBB\xBF" "\xC3\xA9\xE2\x82\xAC\xC2\xA5\xF0\x9F\x98\x80", TextEncoding::kAuto, "e?\\??"},
        DocumentCase{"bad_utf8_byte", "\xEF\xBB\xBF" "A\xFF" "B", TextEncoding::kAuto, "A?B"},
        DocumentCase{"odd_last_byte_of_utf16", std::string("\xFF\xFE" "A\0B", 5), TextEncoding::kAuto, "A?"},
        DocumentCase{"line_ends_kept", "\xFF\xFE" + std::string("A\0\r\0\n\0B\0\r\0", 10), TextEncoding::kAuto, "A\r\nB\r"}));

TEST(TextEncodingWords, EachWordInAnyCase) {
    const struct {
        const char* word;
        TextEncoding encoding;
    } words[] = {{"auto", TextEncoding::kAuto},         {"shift_jis", TextEncoding::kShiftJis}, {"SJIS", TextEncoding::kShiftJis},
                 {"cp932", TextEncoding::kShiftJis},    {"UTF-8", TextEncoding::kUtf8},         {"utf8", TextEncoding::kUtf8},
                 {"utf-16le", TextEncoding::kUtf16Le},  {"UTF-16BE", TextEncoding::kUtf16Be}};
    for (const auto& w : words) {
        SCOPED_TRACE(w.word);
        TextEncoding out = TextEncoding::kAuto;
        // The start value must differ from the expected one, or a parser that sets nothing would
        // pass for "auto".
        if (w.encoding == TextEncoding::kAuto) out = TextEncoding::kUtf8;
        EXPECT_TRUE(ParseTextEncoding(w.word, out));
        EXPECT_EQ(out, w.encoding);
    }
    // Near misses: utf-16 gives no byte order, shift-jis has a hyphen for the underscore, and a
    // trailing space is not trimmed. A refused word must leave the output as it was.
    for (const char* bad : {"", "utf-16", "shift-jis", "euc-jp", "utf8 "}) {
        SCOPED_TRACE(bad);
        TextEncoding out = TextEncoding::kUtf16Be;
        EXPECT_FALSE(ParseTextEncoding(bad, out));
        EXPECT_EQ(out, TextEncoding::kUtf16Be);
    }
}

TEST(Utf16Mark, EitherOrderOnly) {
    // FF FE 00 00 is also the UTF-32 little-endian mark, yet it counts as a UTF-16 mark here.
    EXPECT_TRUE(StartsWithUtf16Mark(std::string("\xFF\xFE\0\0", 4)));
    EXPECT_TRUE(StartsWithUtf16Mark("\xFE\xFF"));
    EXPECT_FALSE(StartsWithUtf16Mark("\xFF"));
    EXPECT_FALSE(StartsWithUtf16Mark("\xEF\xBB\xBF"));
    EXPECT_FALSE(StartsWithUtf16Mark(""));
}

}  // namespace

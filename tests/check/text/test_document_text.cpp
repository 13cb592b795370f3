// The document's text as the plug-in gets it (code page 932), by its mark
// or by --encoding.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "check/text/document_text.h"
#include "hex_text.h"

using namespace kardo_check;
using check_test::Hex;
using check_test::Hex16;

namespace {

// One row: the file's bytes, the encoding asked for and the code page 932 bytes expected. The
// texts are std::string because UTF-16 holds NUL bytes, at which a C string would end.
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
    // The result is a view, either into the file's bytes or into converted, so both have to
    // outlive it.
    const std::string_view text = DocumentAsCp932(GetParam().file, GetParam().encoding, converted);
    EXPECT_EQ(Hex(std::string(text)), Hex(GetParam().cp932));
    // Shift-JIS is the file's own bytes, not a copy.
    if (text.data() != converted.data()) {
        // The same start address also means that nothing, such as a mark, was cut from the front.
        EXPECT_EQ(text.data(), GetParam().file.data());
    }
}

// "COPY ソース." in each form.
const std::string kSjis = "COPY \x83\x5C\x81\x5B\x83\x58.";
const std::string kUtf8 = "COPY \xE3\x82\xBD\xE3\x83\xBC\xE3\x82\xB9.";
// The length is given because the constructor would otherwise stop at the first NUL, after "C".
// Nine characters of two bytes each make 18.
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
        // The starting value has to differ from the expected one, or a parser that returns true
        // without setting out would pass. Only the "auto" row needs another start than kAuto.
        TextEncoding out = TextEncoding::kAuto;
        if (w.encoding == TextEncoding::kAuto) out = TextEncoding::kUtf8;
        EXPECT_TRUE(ParseTextEncoding(w.word, out));
        EXPECT_EQ(out, w.encoding);
    }
    // UTF-16 without a byte order is refused, and so is a trailing space: the word has to match
    // whole.
    for (const char* bad : {"", "utf-16", "shift-jis", "euc-jp", "utf8 "}) {
        SCOPED_TRACE(bad);
        TextEncoding out = TextEncoding::kUtf16Be;
        EXPECT_FALSE(ParseTextEncoding(bad, out));
        // A refused word leaves the caller's value as it was.
        EXPECT_EQ(out, TextEncoding::kUtf16Be);
    }
}

TEST(Utf16Mark, EitherOrderOnly) {
    // The length of 4 keeps the two NULs in the string. What follows the mark does not matter, but
    // half a mark is not enough.
    EXPECT_TRUE(StartsWithUtf16Mark(std::string("\xFF\xFE\0\0", 4)));
    EXPECT_TRUE(StartsWithUtf16Mark("\xFE\xFF"));
    EXPECT_FALSE(StartsWithUtf16Mark("\xFF"));
    EXPECT_FALSE(StartsWithUtf16Mark("\xEF\xBB\xBF"));
    EXPECT_FALSE(StartsWithUtf16Mark(""));
}

}  // namespace

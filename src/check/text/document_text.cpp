/*
 * Brings a document's bytes to code page 932, by way of UTF-16 for every encoding but Shift-JIS,
 * whose bytes pass through untouched. Under kAuto the first bytes of the file pick the encoding,
 * and the binary test reads the same UTF-16 marks as the conversion, so the two agree on which
 * files are UTF-16. The mark is cut off before decoding, so that it does not become a character of
 * the text. No state is kept here: converted text lives in the caller's string.
 */
#include "check/text/document_text.h"

#include <cstring>

#include "check/text/ascii_case.h"
#include "check/text/cp932.h"
#include "check/text/utf.h"

namespace kardo_check {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// substr clamps its count, so a text shorter than the prefix compares unequal and is not read past
// its end.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string_view DropMark(std::string_view bytes, std::string_view mark) {
    return StartsWith(bytes, mark) ? bytes.substr(mark.size()) : bytes;
}

// A last odd byte is half a code unit: U+FFFD, which code page 932 writes '?'.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string out = Utf16Units(bytes, bigEndian);
    if (bytes.size() % 2 != 0) out += static_cast<char16_t>(0xFFFD);
    return out;
}

}  // namespace

bool ParseTextEncoding(std::string_view word, TextEncoding& out) {
    const std::string lower = AsciiLowercase(word);
    if (lower == "auto") {
        out = TextEncoding::kAuto;
    } else if (lower == "shift_jis" || lower == "sjis" || lower == "cp932") {
        out = TextEncoding::kShiftJis;
    } else if (lower == "utf-8" || lower == "utf8") {
        out = TextEncoding::kUtf8;
    } else if (lower == "utf-16le") {
        out = TextEncoding::kUtf16Le;
    } else if (lower == "utf-16be") {
        out = TextEncoding::kUtf16Be;
    } else {
        // An unknown word leaves out as it was.
        return false;
    }
    return true;
}

bool StartsWithUtf16Mark(std::string_view fileBytes) {
    return StartsWith(fileBytes, kUtf16LeMark) || StartsWith(fileBytes, kUtf16BeMark);
}

bool HoldsBinaryBytes(std::string_view fileBytes, TextEncoding encoding) {
    // UTF-16 writes a plain "A" as 41 00 or 00 41, so a NUL there says nothing.
    if (encoding == TextEncoding::kUtf16Le || encoding == TextEncoding::kUtf16Be) return false;
    if (encoding == TextEncoding::kAuto && StartsWithUtf16Mark(fileBytes)) return false;
    return std::memchr(fileBytes.data(), '\0', fileBytes.size()) != nullptr;
}

std::string_view DocumentAsCp932(std::string_view fileBytes, TextEncoding encoding, std::string& converted) {
    if (encoding == TextEncoding::kAuto) {
        if (StartsWith(fileBytes, kUtf8Mark)) {
            encoding = TextEncoding::kUtf8;
        } else if (StartsWith(fileBytes, kUtf16LeMark)) {
            encoding = TextEncoding::kUtf16Le;
        } else if (StartsWith(fileBytes, kUtf16BeMark)) {
            encoding = TextEncoding::kUtf16Be;
        } else {
            encoding = TextEncoding::kShiftJis;
        }
    }
    switch (encoding) {
        case TextEncoding::kUtf8:
            // The view returned points into converted, so it holds only while that string lives
            // unchanged.
            converted = EncodeCp932(Utf8ToUtf16Lossy(DropMark(fileBytes, kUtf8Mark)));
            return converted;
        case TextEncoding::kUtf16Le:
            converted = EncodeCp932(DecodeUtf16(DropMark(fileBytes, kUtf16LeMark), false));
            return converted;
        case TextEncoding::kUtf16Be:
            converted = EncodeCp932(DecodeUtf16(DropMark(fileBytes, kUtf16BeMark), true));
            return converted;
        case TextEncoding::kAuto:
        case TextEncoding::kShiftJis:
            break;
    }
    // Here converted is not touched, and the view lasts as long as the caller's bytes.
    return fileBytes;
}

}  // namespace kardo_check

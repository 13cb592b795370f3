// The checker's UTF-8 and UTF-16 conversions on any bytes: the strict and
// the lossy UTF-8 reading agree on valid text and give it back unchanged;
// what either gives is valid UTF-16 written back as valid UTF-8; UTF-16
// units come two bytes each, in the order asked for.
//
// Input: the bytes, read as UTF-8 and as UTF-16 of either order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check/text/utf.h"
#include "fuzz_check.h"

namespace {

using namespace kardo_check;

constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Every surrogate in a pair.
bool IsWellFormedUtf16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLowSurrogate(text[i])) return false;
        if (IsHighSurrogate(text[i])) {
            if (i + 1 == text.size() || !IsLowSurrogate(text[i + 1])) return false;
            ++i;
        }
    }
    return true;
}

// text with each lone surrogate as U+FFFD, as the conversion to UTF-8 writes it.
std::u16string WithoutLoneSurrogates(std::u16string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            out += text[i];
            out += text[++i];
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            out += kReplacement;
        } else {
            out += text[i];
        }
    }
    return out;
}

void CheckUtf16(std::u16string_view units) {
    const std::string utf8 = Utf16ToUtf8(units);
    std::u16string back = u"poison";
    FUZZ_CHECK(Utf8ToUtf16(utf8, back));
    FUZZ_CHECK(back == WithoutLoneSurrogates(units));
    FUZZ_CHECK(utf8.size() <= units.size() * 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::u16string strict = u"poison";
    const bool valid = Utf8ToUtf16(bytes, strict);
    const std::u16string lossy = Utf8ToUtf16Lossy(bytes);
    // At most one unit for each byte: a replacement never stands for less
    // than one byte, and a pair for four.
    FUZZ_CHECK(lossy.size() <= bytes.size());
    FUZZ_CHECK(IsWellFormedUtf16(lossy));
    if (valid) {
        FUZZ_CHECK(strict == lossy);
        FUZZ_CHECK(Utf16ToUtf8(strict) == bytes);
    } else {
        FUZZ_CHECK(strict.empty());
        FUZZ_CHECK(lossy.find(kReplacement) != std::u16string::npos);
    }
    CheckUtf16(lossy);

    for (const bool bigEndian : {false, true}) {
        const std::u16string units = Utf16Units(bytes, bigEndian);
        FUZZ_CHECK(units.size() == size / 2);
        for (std::size_t i = 0; i < units.size(); ++i) {
            const unsigned first = data[2 * i];
            const unsigned second = data[2 * i + 1];
            FUZZ_CHECK(units[i] == (bigEndian ? (first << 8 | second) : (second << 8 | first)));
        }
        CheckUtf16(units);
    }
    return 0;
}

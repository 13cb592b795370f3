/*
 * Converts between UTF-8, UTF-16 units and raw UTF-16 bytes. There are two UTF-8 readers: the
 * strict one takes whole sequences from DecodeSequence and gives up at the first bad one, while
 * the lossy one walks byte by byte and goes on after U+FFFD, because how many bytes each U+FFFD
 * covers is part of its result. Both build surrogate pairs through AppendUtf16.
 */
#include "check/text/utf.h"

namespace kardo_check {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Does not check c: a surrogate would be written as three bytes, so Utf16ToUtf8 replaces lone ones
// first. U+3042 gives E3 81 82.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left are split ten and ten: U+1F600 leaves 0xF600, which gives D83D DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// One well-formed UTF-8 sequence at text[i], by the table of well-formed
// byte sequences: the second byte's range depends on the first (no overlong
// forms, no surrogates, nothing above U+10FFFF). Returns the bytes it takes;
// 0 when text[i] starts no well-formed sequence.
std::size_t DecodeSequence(std::string_view text, std::size_t i, char32_t& c) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    std::size_t length;
    // Bounds for the next byte, narrowed below for the second one only: E0 80 would be overlong,
    // ED A0 a surrogate, F0 80 overlong and F4 90 above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Keeps the lead's value bits: the mask is 0x1F, 0x0F or 0x07 for a length of 2, 3 or 4.
    char32_t value = b0 & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) return 0;
        const unsigned char b = byte(i + k);
        if (b < low || b > high) return 0;
        low = 0x80;
        high = 0xBF;
        value = (value << 6) | (b & 0x3F);
    }
    // c is set only on success; after a return of 0 it must not be read.
    c = value;
    return length;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The low half is then skipped, or
            // it would be read again as a lone surrogate.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

bool Utf8ToUtf16(std::string_view text, std::u16string& out) {
    out.clear();
    // Built aside, so that a bad sequence late in the text leaves out empty and not half filled.
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        const std::size_t length = DecodeSequence(text, i, c);
        if (length == 0) return false;
        AppendUtf16(result, c);
        i += length;
    }
    out = std::move(result);
    return true;
}

// Windows' own reading of bad UTF-8: the lead byte says how many bytes
// follow; they are taken one by one until one is no continuation byte or
// makes a value that cannot be (overlong, a surrogate, above U+10FFFF), and
// what was taken so far is one U+FFFD. A sequence that the end of the text
// cuts short is one U+FFFD with everything after its lead.
std::u16string Utf8ToUtf16Lossy(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            continue;
        }
        // Counts the bytes after the lead, not the whole sequence as DecodeSequence does. 0 covers
        // stray continuation bytes and leads that cannot occur (C0, C1, F5 and up); each becomes
        // one U+FFFD.
        const std::size_t length = (lead >= 0xC2 && lead <= 0xDF) ? 1 : (lead >= 0xE0 && lead <= 0xEF) ? 2 : (lead >= 0xF0 && lead <= 0xF4) ? 3 : 0;
        if (length == 0) {
            out += kReplacement;
            continue;
        }
        // i is already past the lead. E3 41 at the end of the text is one U+FFFD, and the "A" goes
        // with it.
        if (i + length > text.size()) {
            out += kReplacement;
            break;
        }
        char32_t value = lead & (0x7F >> (length + 1));
        bool valid = true;
        for (std::size_t left = length; left > 0 && valid; --left) {
            // The XOR maps 80-BF to 00-3F and any other byte to 0x40 or more, so one comparison
            // tests for a continuation byte.
            const unsigned char bits = static_cast<unsigned char>(text[i]) ^ 0x80;
            if (bits >= 0x40) {
                // i stays on the offending byte, which is then read as a new lead: E3 41 42 gives
                // U+FFFD, "A", "B".
                valid = false;
                break;
            }
            value = (value << 6) | bits;
            // With one byte still to come, value lacks its last six bits, hence the shifted limit.
            // This test stands before ++i, so the byte is not taken: F4 90 80 80 gives U+FFFD for
            // F4 90 and one for each 80.
            if (left == 2 && value >= (0x110000 >> 6)) {
                valid = false;
                break;
            }
            ++i;
            // These tests come after ++i, so the byte that spoils the value is taken with the
            // lead: E0 80 80 gives two U+FFFD, one for E0 80 and one for the last 80.
            if ((left == 3 && value < 0x10) || (left == 2 && (value < 0x20 || (value >= (0xD800 >> 6) && value <= (0xDFFF >> 6)))) ||
                (left == 1 && value < 0x80)) {
                valid = false;
            }
        }
        if (valid) {
            AppendUtf16(out, value);
        } else {
            out += kReplacement;
        }
    }
    return out;
}

std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2 + 1);
    // Comparing i + 1 with the size, rather than i with size - 1, keeps empty input from wrapping
    // around.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // Little-endian 42 30 gives 0x3042. Surrogates pass through unpaired or not, for the later
        // conversion to judge.
        units += static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    return units;
}

// Writes neither a mark nor a closing NUL; a caller that needs one has to add it.
void AppendUtf16Le(std::u16string_view text, std::vector<unsigned char>& bytes) {
    for (const char16_t c : text) {
        bytes.push_back(static_cast<unsigned char>(c & 0xFF));
        bytes.push_back(static_cast<unsigned char>(c >> 8));
    }
}

}  // namespace kardo_check

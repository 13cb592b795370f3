#include "check/text/display_text.h"

#include <cstdio>

#include "check/text/cp932.h"
#include "check/text/cp932_table.h"
#include "check/text/utf.h"

namespace kardo_check {

namespace {

// "\\u0001": how JSON writes a control byte.
constexpr std::size_t kJsonControlEscapeBytes = 6;

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Windows gives the single bytes that code page 932 leaves unassigned
// (0xA0, 0xFD..0xFF) private-use characters; they are no text.
bool IsPrivateUse(char16_t c) { return c >= 0xE000 && c <= 0xF8FF; }

// The printable ASCII bytes at the start of text: shown as they are.
std::size_t PlainAsciiRun(std::string_view text) {
    std::size_t length = 0;
    while (length < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[length]);
        if (byte < 0x20 || byte >= 0x7F) break;
        ++length;
    }
    return length;
}

void AppendHex(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
        out += hex;
    }
}

// The bytes of one character at the start of text, or 0 when the first byte
// is none (a control, a lone lead byte, a pair without a character).
std::size_t CharacterLength(std::string_view text, std::u16string& decoded) {
    const unsigned char first = static_cast<unsigned char>(text[0]);
    const bool lead = cp932_table::kLeadRow[first] != 0;
    const std::size_t length = lead ? 2 : 1;
    if (text.size() < length) return 0;
    DecodeCp932(text.substr(0, length), decoded);
    // A lead byte that does not take the next byte decodes to two units.
    if (decoded.size() != 1 || IsControl(decoded[0])) return 0;
    if (!lead && IsPrivateUse(decoded[0])) return 0;
    // U+30FB is also what a byte or pair without a character gives: only
    // the bytes of the character itself count as one.
    if (decoded[0] == cp932_table::kDefaultChar && EncodeCp932(decoded) != text.substr(0, length)) return 0;
    return length;
}

// The bytes of the character at text[at] that a name shows as they are; 0
// when its first byte is shown as \xHH (a control byte, or no UTF-8).
std::size_t ShownUtf8Length(std::string_view text, std::size_t at) {
    const unsigned char first = static_cast<unsigned char>(text[at]);
    if (first < 0x20 || first == 0x7F) return 0;
    if (first < 0x80) return 1;
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    std::u16string unused;
    if (length > 1 && at + length <= text.size() && Utf8ToUtf16(text.substr(at, length), unused)) return length;
    return 0;
}

// A backslash at text[at] that a reader would take for the start of an
// escape, or of a doubled backslash, unless it is doubled itself.
bool BackslashNeedsDoubling(std::string_view text, std::size_t at) {
    const std::size_t next = at + 1;
    if (next >= text.size()) return false;
    return text[next] == 'x' || text[next] == '\\' || ShownUtf8Length(text, next) == 0;
}

// A name on disk, for a person (doubleBackslashes) or inside a JSON string,
// whose own escape of the backslash keeps the string apart from the bytes.
void AppendShownName(std::string_view text, bool doubleBackslashes, std::string& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = ShownUtf8Length(text, i);
        if (length == 0) {
            AppendHex(out, text.substr(i, 1));
            ++i;
            continue;
        }
        if (doubleBackslashes && text[i] == '\\' && BackslashNeedsDoubling(text, i)) out += '\\';
        out.append(text.substr(i, length));
        i += length;
    }
}

}  // namespace

void AppendDisplayCp932(std::string_view bytes, std::string& out) {
    std::u16string decoded;
    while (!bytes.empty()) {
        const std::size_t plain = PlainAsciiRun(bytes);
        if (plain > 0) {
            out.append(bytes.substr(0, plain));
            bytes.remove_prefix(plain);
            continue;
        }
        const std::size_t length = CharacterLength(bytes, decoded);
        if (length == 0) {
            AppendHex(out, bytes.substr(0, 1));
            bytes.remove_prefix(1);
            continue;
        }
        out += Utf16ToUtf8(decoded);
        bytes.remove_prefix(length);
    }
}

void AppendDisplayUtf8(std::string_view text, std::string& out) { AppendShownName(text, true, out); }

bool ShowsAsWritten(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = ShownUtf8Length(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

void AppendJsonString(std::string_view text, std::string& out) {
    out += '"';
    const std::size_t from = out.size();
    out.append(text);
    EscapeJsonFrom(from, out);
    out += '"';
}

void AppendJsonShownUtf8(std::string_view text, std::string& out) {
    out += '"';
    const std::size_t from = out.size();
    AppendShownName(text, false, out);
    EscapeJsonFrom(from, out);
    out += '"';
}

void AppendHexBytes(std::string_view bytes, std::string& out) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
}

void EscapeJsonFrom(std::size_t from, std::string& out) {
    std::size_t added = 0;
    for (std::size_t i = from; i < out.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(out[i]);
        if (byte == '"' || byte == '\\') {
            added += 1;
        } else if (byte < 0x20) {
            added += kJsonControlEscapeBytes - 1;
        }
    }
    if (added == 0) return;
    // Widened in place from the end, so that nothing is copied twice.
    std::size_t read = out.size();
    out.resize(out.size() + added);
    std::size_t write = out.size();
    while (read > from) {
        const char c = out[--read];
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out[--write] = c;
            out[--write] = '\\';
        } else if (byte < 0x20) {
            char escape[kJsonControlEscapeBytes + 1];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            write -= kJsonControlEscapeBytes;
            out.replace(write, kJsonControlEscapeBytes, escape, kJsonControlEscapeBytes);
        } else {
            out[--write] = c;
        }
    }
}

}  // namespace kardo_check

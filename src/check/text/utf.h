// UTF-16 <-> UTF-8, strict and as Windows' CP_UTF8 conversion does it; and
// UTF-16 code units out of bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kardo_check {

// A lone surrogate becomes U+FFFD, as WideCharToMultiByte(CP_UTF8, 0) writes it.
std::string Utf16ToUtf8(std::u16string_view text);

// False when the text is not valid UTF-8 (overlong forms, surrogates, values
// above U+10FFFF, cut sequences); out is then left empty.
bool Utf8ToUtf16(std::string_view text, std::u16string& out);

// As MultiByteToWideChar(CP_UTF8, 0): U+FFFD for each bad byte or cut sequence.
std::u16string Utf8ToUtf16Lossy(std::string_view text);

// The whole code units of UTF-16 bytes, little- or big-endian. An odd last
// byte is left out: what it stands for is the caller's to say.
std::u16string Utf16Units(std::string_view bytes, bool bigEndian);
// The other way: each code unit as two bytes, little-endian, as the
// registry stores text. Appended to bytes.
void AppendUtf16Le(std::u16string_view text, std::vector<unsigned char>& bytes);

}  // namespace kardo_check

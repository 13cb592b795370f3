// Windows' own code page 932, both ways, from Windows' table (not glibc's
// SHIFT_JIS, which maps some bytes differently, e.g. 0x8160).
#pragma once

#include <string>
#include <string_view>

namespace kardo_check {

// As MultiByteToWideChar(932, 0, ...): a byte or pair without a character
// gives U+30FB; a lone lead byte at the end gives U+30FB too.
std::u16string DecodeCp932(std::string_view bytes);
// The same into out, reusing its buffer.
void DecodeCp932(std::string_view bytes, std::u16string& out);

// As WideCharToMultiByte(932, 0, ..., nullptr, nullptr): Windows' choice among
// several byte sequences of one character, best fit where Windows has one,
// else '?' (a lone surrogate or a non-BMP pair is one '?' per code unit).
std::string EncodeCp932(std::u16string_view text);

}  // namespace kardo_check

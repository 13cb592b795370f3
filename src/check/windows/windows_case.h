// Case-insensitive comparison of file names as Windows does it: each UTF-16
// code unit through Windows' upcase table, then compared unit by unit.
#pragma once

#include <string_view>

namespace kardo_check {

// Beyond ASCII, through the table.
char16_t UpcaseTableAsWindows(char16_t c);

// ASCII, most of a file name, without a call.
inline char16_t UpcaseAsWindows(char16_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? static_cast<char16_t>(c - 0x20) : c;
    return UpcaseTableAsWindows(c);
}
bool EqualIgnoringCaseAsWindows(std::u16string_view a, std::u16string_view b);

}  // namespace kardo_check

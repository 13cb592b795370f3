// Case-insensitive comparison of file names as Windows does it: each UTF-16
// code unit through Windows' upcase table, then compared unit by unit.
#pragma once

#include <string_view>

namespace kardo_check {

char16_t UpcaseAsWindows(char16_t c);
bool EqualIgnoringCaseAsWindows(std::u16string_view a, std::u16string_view b);

}  // namespace kardo_check

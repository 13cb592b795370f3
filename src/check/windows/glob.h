// --include, --exclude and --ignore: fnmatch's * ? [...] (a leading ! or ^ negates a
// set; an unclosed [ is an ordinary character), matched over UTF-16 units
// with letters compared as Windows compares them.
#pragma once

#include <string_view>

namespace kardo_check {

bool MatchGlob(std::u16string_view pattern, std::u16string_view name);

}  // namespace kardo_check

/*
 * Linux path rules for rebasing: one separator, and absolute means a leading '/'.
 */
#include "check/options/response_file.h"

namespace kardo_check {

const char kArgumentPathSeparator = '/';

bool IsAbsoluteArgumentPath(std::string_view path) { return !path.empty() && path[0] == '/'; }

}  // namespace kardo_check

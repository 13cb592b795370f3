#include "check/options/response_file.h"

namespace kardo_check {

const char kArgumentPathSeparator = '\\';

// A drive-relative X:name is not taken from the response file's folder
// either: it already names where it starts.
bool IsAbsoluteArgumentPath(std::string_view path) {
    if (!path.empty() && (path[0] == '\\' || path[0] == '/')) return true;
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace kardo_check

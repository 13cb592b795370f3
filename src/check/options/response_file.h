// Response files, as GCC and MSVC take them: an argument `@FILE` stands for
// the arguments FILE holds, one a line, so that a shop keeps its options in
// its repository beside the code.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kardo_check {

// Nested @FILE lines are followed this deep, no deeper.
constexpr int kMaxResponseFileDepth = 8;

// Reads a whole file (UTF-8 path); false with a reason when it cannot.
using ReadResponseFile = std::function<bool(const std::string& path, std::string& bytes, std::string& reason)>;

// Whether an option (its name, without "=value") takes a value of its own.
using OptionTakesValue = std::function<bool(std::string_view name)>;

struct ExpandedArguments {
    std::vector<std::string> arguments;
    // For each argument, "FILE:LINE" of the response file line it came from;
    // empty for the command line's own.
    std::vector<std::string> origins;
};

// Each line of a response file is one argument: the whole line with blanks
// cut at its ends, no quoting, so that C:\COBOL needs no escape; an empty
// line or one that starts with '#' says nothing. The text is UTF-8 (a mark
// is dropped) or UTF-16 after its mark. A PATH argument and the value of
// --settings, --used-by and --unused, when relative, are taken from the
// response file's folder;
// nothing else is rebased (never --setting values, globs, --map). Arguments
// of the command line itself are kept as they are. False with a one-line
// error that names the file and the line.
bool ExpandResponseFiles(const std::vector<std::string>& arguments, const ReadResponseFile& read,
                         const OptionTakesValue& takesValue, ExpandedArguments& out, std::string& error);

// What differs between the platforms: whether a path is absolute (Windows:
// X:\, X:, \, \\server; Linux: /) and the separator put between a folder and
// a relative path.
bool IsAbsoluteArgumentPath(std::string_view path);
extern const char kArgumentPathSeparator;

}  // namespace kardo_check

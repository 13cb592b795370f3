// A Windows path taken apart as Windows' own full-path rules read it: the
// root, and the components after `.`, `..`, doubled separators and trailing
// dots and blanks have been dealt with. Shared by --map and the resolver.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kardo_check {

enum class WindowsRoot {
    kRelative,          // name, .\name, ..\name: from the current folder
    kDrive,             // C:\name
    kDriveRelative,     // C:name: from the drive's current folder
    kUnc,               // \\server\share\name (also \\?\ and \\.\ forms)
    kCurrentDriveRoot,  // \name: from the root of the current drive
};

// The root at the start of a path as Windows reads it. text: "C:" for
// kDrive and kDriveRelative; for kUnc the leading separators, the server
// and the share (when the path has one, with the separators before it);
// empty otherwise. What follows text is the rest of the path.
struct WindowsRootSpan {
    WindowsRoot root = WindowsRoot::kRelative;
    std::u16string_view text;
    std::u16string_view server;  // kUnc
    std::u16string_view share;   // kUnc, when hasShare
    bool hasShare = false;
};

WindowsRootSpan ParseWindowsRoot(std::u16string_view path);

struct WindowsPath {
    WindowsRoot root = WindowsRoot::kRelative;
    // kDrive, kDriveRelative: the letter upcased and ':' ("C:"); others empty.
    std::u16string drive;
    // kUnc: the server and, when there is one, the share.
    std::vector<std::u16string> uncParts;
    // kRelative: the `..` that climb above the current folder.
    std::size_t parentSteps = 0;
    std::vector<std::u16string> components;
    // The path ends in a separator, `.` or `..`, or its last component was all
    // dots and blanks: it names a folder, never a file.
    bool namesFolder = false;
};

inline bool IsWindowsSeparator(char16_t c) { return c == '\\' || c == '/'; }

// Splits and normalises as GetFullPathNameW does: `\` and `/` separate, a
// run of separators reads as one, `.` goes, `..` takes the component before
// it away (never above the root), a component followed by a separator loses
// one trailing dot, and the last component loses all its trailing dots and
// blanks.
WindowsPath ParseWindowsPath(std::u16string_view path);
// The same into result, reusing what it holds.
void ParseWindowsPath(std::u16string_view path, WindowsPath& result);

// A character Windows forbids in a file name in one of the components: a
// control character or one of < > : " | ? * (the drive's colon is not part
// of a component). Pass uncParts too for a share's own names.
bool HasForbiddenCharacter(const std::vector<std::u16string>& components);
bool HasForbiddenCharacter(std::u16string_view component);

// The root and the folders before the last component, written with `\`:
// u"C:\\LIB", u"\\\\SRV\\SHARE", u"\\", u"X:".
std::u16string FolderText(const WindowsPath& path);

}  // namespace kardo_check

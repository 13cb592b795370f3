/*
 * Splits a Windows path by its text alone, without asking the system. ParseWindowsRoot finds the
 * root; ParseWindowsPath cuts the rest into components, applying `.` and `..` and trimming
 * trailing dots and blanks as it goes; FolderText joins a parsed path back into the text of its
 * folder. Forbidden characters do not stop the parser, so a caller that cares must also ask
 * HasForbiddenCharacter.
 */
#include "check/windows/windows_path.h"

#include <cstdint>

namespace kardo_check {
namespace {

bool IsAsciiLetter(char16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The ASCII characters Windows forbids in a name, one bit each: the
// controls below 0x20, then < > : " | ? *.
constexpr std::uint64_t kForbiddenBelow64 = 0xFFFFFFFFull | 1ull << '<' | 1ull << '>' | 1ull << ':' | 1ull << '"' |
                                            1ull << '?' | 1ull << '*';
// '|' is 124, so it is bit 60 of the second word.
constexpr std::uint64_t kForbiddenFrom64 = 1ull << ('|' - 64);

bool IsForbidden(char16_t c) {
    // The two words keep each shift below 64, as a larger one would be undefined. Units from 128
    // up are not forbidden.
    if (c < 64) return (kForbiddenBelow64 >> c & 1) != 0;
    return c < 128 && (kForbiddenFrom64 >> (c - 64) & 1) != 0;
}

}  // namespace

WindowsRootSpan ParseWindowsRoot(std::u16string_view path) {
    WindowsRootSpan span;
    std::size_t end = 0;
    // Two separators are tested before one, or \\srv\share would be taken for a path from the
    // current drive's root.
    if (path.size() >= 2 && IsWindowsSeparator(path[0]) && IsWindowsSeparator(path[1])) {
        span.root = WindowsRoot::kUnc;
        // Server and share are the root; `..` never climbs above them.
        std::size_t start = 2;
        end = start;
        while (end < path.size() && !IsWindowsSeparator(path[end])) ++end;
        span.server = path.substr(start, end - start);
        while (end < path.size() && IsWindowsSeparator(path[end])) ++end;
        if (end < path.size()) {
            start = end;
            while (end < path.size() && !IsWindowsSeparator(path[end])) ++end;
            span.share = path.substr(start, end - start);
            span.hasShare = true;
        }
    } else if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') {
        end = 2;
        // The separator behind the colon decides the kind but stays out of the root text: C:\a is
        // kDrive, C:a is kDriveRelative, and both have the text C:.
        span.root = (path.size() > end && IsWindowsSeparator(path[end])) ? WindowsRoot::kDrive : WindowsRoot::kDriveRelative;
    } else if (!path.empty() && IsWindowsSeparator(path[0])) {
        span.root = WindowsRoot::kCurrentDriveRoot;
    }
    span.text = path.substr(0, end);
    return span;
}

void ParseWindowsPath(std::u16string_view path, WindowsPath& result) {
    const WindowsRootSpan span = ParseWindowsRoot(path);
    result.root = span.root;
    result.drive.clear();
    result.uncParts.clear();
    result.parentSteps = 0;
    if (span.root == WindowsRoot::kUnc) {
        result.uncParts.emplace_back(span.server);
        if (span.hasShare) result.uncParts.emplace_back(span.share);
    } else if (span.root == WindowsRoot::kDrive || span.root == WindowsRoot::kDriveRelative) {
        // Clearing bit 0x20 upcases an ASCII letter, which the root parser has already made sure
        // of: c (0x63) becomes C (0x43).
        result.drive = {static_cast<char16_t>(path[0] & ~0x20), u':'};
    }
    const std::u16string_view rest = path.substr(span.text.size());

    result.namesFolder = rest.empty() || IsWindowsSeparator(rest.back());
    // The components are written over the strings of the last path parsed
    // into result, so that a reused result keeps their buffers.
    std::size_t count = 0;
    std::size_t start = 0;
    // The loop runs one step past the end, so that the last component is cut as well.
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && !IsWindowsSeparator(rest[i])) continue;
        std::u16string_view component = rest.substr(start, i - start);
        const bool followed = i < rest.size();
        start = i + 1;
        // Repeated separators, and the one right behind the root, yield empty pieces that count
        // for nothing.
        if (component.empty()) continue;
        if (component == u"." || component == u"..") {
            if (component == u"..") {
                // A `..` takes back the last component kept. With none left, a relative path
                // counts a step up and a rooted one stays at its root: a\..\..\b gives one parent
                // step and b, C:\..\b gives just b.
                if (count > 0) {
                    --count;
                } else if (result.root == WindowsRoot::kRelative || result.root == WindowsRoot::kDriveRelative) {
                    ++result.parentSteps;
                }
            }
            if (!followed) result.namesFolder = true;
            continue;
        }
        // A component with a separator behind it loses a single trailing dot (a..\b keeps a. as
        // its folder); the last one loses all its trailing dots and blanks.
        if (followed) {
            // Three or more dots are a name of their own and stay whole.
            if (component.back() == '.' && component.find_first_not_of(u'.') != std::u16string_view::npos) {
                component.remove_suffix(1);
            }
        } else {
            while (!component.empty() && (component.back() == '.' || component.back() == ' ')) component.remove_suffix(1);
            // A last piece of only dots and blanks vanishes, so a\... names the folder a.
            if (component.empty()) {
                result.namesFolder = true;
                continue;
            }
        }
        if (count < result.components.size()) {
            result.components[count].assign(component);
        } else {
            result.components.emplace_back(component);
        }
        ++count;
    }
    // Drops strings left from a longer earlier path, or from components that a `..` took back.
    result.components.resize(count);
}

WindowsPath ParseWindowsPath(std::u16string_view path) {
    WindowsPath result;
    ParseWindowsPath(path, result);
    return result;
}

bool HasForbiddenCharacter(const std::vector<std::u16string>& components) {
    for (const auto& component : components) {
        if (HasForbiddenCharacter(component)) return true;
    }
    return false;
}

bool HasForbiddenCharacter(std::u16string_view component) {
    for (const char16_t c : component) {
        if (IsForbidden(c)) return true;
    }
    return false;
}

// The last component is left out as the file unless namesFolder is set: C:\a\b.cbl gives C:\a. For
// a UNC path uncParts must hold at least the server, as ParseWindowsPath leaves it.
std::u16string FolderText(const WindowsPath& path) {
    std::u16string text;
    switch (path.root) {
        case WindowsRoot::kDrive:
            text = path.drive + u"\\";
            break;
        case WindowsRoot::kDriveRelative:
            text = path.drive;
            break;
        case WindowsRoot::kUnc:
            text = u"\\\\" + path.uncParts[0];
            if (path.uncParts.size() > 1) text += u"\\" + path.uncParts[1];
            break;
        case WindowsRoot::kCurrentDriveRoot:
            text = u"\\";
            break;
        case WindowsRoot::kRelative:
            for (std::size_t i = 0; i < path.parentSteps; ++i) text += u"..\\";
            break;
    }
    // The inner test keeps the unsigned size from wrapping when there are no components.
    const std::size_t folders = path.namesFolder ? path.components.size() : path.components.size() - (path.components.empty() ? 0 : 1);
    for (std::size_t i = 0; i < folders; ++i) {
        // No separator is put behind a drive's colon, since C:a would then become C:\a, a
        // different path.
        if (!text.empty() && !IsWindowsSeparator(text.back()) && text.back() != ':') text += u"\\";
        text += path.components[i];
    }
    return text;
}

}  // namespace kardo_check

#include "check/windows/file_existence_win.h"

#include <windows.h>

#include <vector>

#include "check/text/cp932.h"
#include "check/text/utf.h"
#include "check/windows/windows_path.h"

namespace kardo_check {
namespace {

char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// The candidate as the command's _open sees it once the current folder is
// the document's (a full path).
std::u16string FromFolder(const std::u16string& folder, const std::u16string& candidate) {
    switch (ParseWindowsRoot(candidate).root) {
        case WindowsRoot::kUnc:
        case WindowsRoot::kDrive: return candidate;
        case WindowsRoot::kDriveRelative:
            // The current folder of another drive is the process's own.
            if (folder.size() < 2 || folder[1] != u':' || Upper(folder[0]) != Upper(candidate[0])) return candidate;
            return folder + u"\\" + candidate.substr(2);
        case WindowsRoot::kCurrentDriveRoot: return std::u16string(ParseWindowsRoot(folder).text) + candidate;
        case WindowsRoot::kRelative: break;
    }
    return folder + u"\\" + candidate;
}

constexpr std::u16string_view kLongPrefix = u"\\\\?\\";
constexpr std::u16string_view kLongUncPrefix = u"\\\\?\\UNC\\";

std::u16string WithoutLongPrefix(const std::u16string& path) {
    if (path.compare(0, kLongUncPrefix.size(), kLongUncPrefix) == 0) return u"\\\\" + path.substr(kLongUncPrefix.size());
    if (path.compare(0, kLongPrefix.size(), kLongPrefix) == 0) return path.substr(kLongPrefix.size());
    return path;
}

std::u16string FinalPath(HANDLE file, const std::u16string& fallback) {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
        if (length == 0) return fallback;
        if (length < buffer.size()) {
            return WithoutLongPrefix(std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), length));
        }
        buffer.resize(length);
    }
}

}  // namespace

std::u16string WindowsFullPath(const std::u16string& path) {
    // Most paths fit MAX_PATH: no block of the heap for them.
    wchar_t onStack[MAX_PATH];
    const DWORD shortLength = GetFullPathNameW(Wide(path), MAX_PATH, onStack, nullptr);
    if (shortLength == 0) return path;
    if (shortLength < MAX_PATH) return std::u16string(reinterpret_cast<const char16_t*>(onStack), shortLength);
    std::vector<wchar_t> buffer(shortLength);
    for (;;) {
        const DWORD length = GetFullPathNameW(Wide(path), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (length == 0) return path;
        if (length < buffer.size()) return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), length);
        buffer.resize(length);
    }
}

std::u16string WindowsFileExistence::CandidatePath(const std::string& documentFolder, std::string_view candidateCp932) {
    if (documentFolder != lastFolder_ || fullFolder_.empty()) {
        lastFolder_ = documentFolder;
        // A \\?\ folder as the current folder: the candidate's "." and "\\\\"
        // are tidied as from any other (joined to the \\?\ form they would
        // be taken as names).
        fullFolder_ = WithoutLongPrefix(WindowsFullPath(Utf8ToUtf16Lossy(documentFolder)));
        while (fullFolder_.size() > 3 && IsWindowsSeparator(fullFolder_.back())) fullFolder_.pop_back();
        if (fullFolder_.size() == 3 && fullFolder_[1] == u':') fullFolder_.pop_back();
    }
    return FromFolder(fullFolder_, DecodeCp932(candidateCp932));
}

Resolution WindowsFileExistence::Resolve(const std::string& documentFolder, std::string_view candidateCp932) {
    return Open(CandidatePath(documentFolder, candidateCp932));
}

Resolution WindowsFileExistence::Open(const std::u16string& path) {
    Resolution resolution;
    // _open(_O_RDONLY) asks for exactly this: read access, shared for reading
    // and writing, an existing file; a folder does not open without backup
    // semantics.
    const HANDLE file = CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return resolution;
    resolution.existence = Existence::kExists;
    resolution.resolvedPath = Utf16ToUtf8(FinalPath(file, WindowsFullPath(path)));
    CloseHandle(file);
    return resolution;
}

}  // namespace kardo_check

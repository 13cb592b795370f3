/*
 * Answers the walk's questions about the file system through Win32 calls. UTF-8 paths are turned
 * into UTF-16 and pass through SystemPath, which lets long ones reach the system. What a path
 * names and which folder it is are read from a handle opened on it, which follows links; a
 * folder's entries come from a find handle, and only those marked as reparse points are opened as
 * well. The handles are closed by small owning classes, and error codes become text in ReasonOf.
 */
#include <windows.h>

#include <string_view>
#include <system_error>

#include "check/text/language.h"
#include "check/text/utf.h"
#include "check/walk/source_files_platform.h"

namespace kardo_check {
namespace {

constexpr std::u16string_view kLongPrefix = u"\\\\?\\";
constexpr std::u16string_view kLongUncPrefix = u"\\\\?\\UNC\\";
constexpr std::u16string_view kDevicePrefix = u"\\\\.\\";
constexpr std::u16string_view kAllEntries = u"*";

const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

bool StartsWith(const std::u16string& text, std::u16string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// GetFullPathNameW returns the length without the terminating zero when the path fits, but the
// size needed including it when it does not. For a full path of 300 units the first call returns
// 301, the buffer grows to that, and the second call returns 300, to which the text is cut. If the
// call fails, the path comes back as given.
std::u16string FullPath(const std::u16string& path) {
    std::u16string full(MAX_PATH, u'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(Wide(path), static_cast<DWORD>(full.size()), reinterpret_cast<wchar_t*>(&full[0]), nullptr);
        if (length == 0) return path;
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

// The path for the system's calls. When its full path (a relative one
// joined to the current folder) reaches MAX_PATH, with room for "\*", only
// the \\?\ form is read whole; that form takes a full path with nothing
// to tidy, so the full path is the one prefixed.
std::u16string SystemPath(const std::u16string& path) {
    if (StartsWith(path, kLongPrefix) || StartsWith(path, kDevicePrefix)) return path;
    const std::u16string full = FullPath(path);
    // MAX_PATH is 260 and counts the terminating zero: a full path of 257 units still goes out as
    // it was given, one of 258 takes the prefixed form.
    if (full.size() + 1 + kAllEntries.size() < MAX_PATH) return path;
    if (StartsWith(full, kLongPrefix) || StartsWith(full, kDevicePrefix)) return full;
    // A share's two leading separators give way to the prefix: \\srv\share\x becomes
    // \\?\UNC\srv\share\x.
    if (full.size() >= 2 && full[0] == u'\\' && full[1] == u'\\') return std::u16string(kLongUncPrefix) + full.substr(2);
    return std::u16string(kLongPrefix) + full;
}

std::u16string SystemPath(const std::string& utf8) { return SystemPath(Utf8ToUtf16Lossy(utf8)); }

// The portable text where the code has one ("Permission denied"), as the
// Linux build says it; else the code itself.
std::string ReasonOf(DWORD code) {
    const std::error_condition condition = std::system_category().default_error_condition(static_cast<int>(code));
    // A code without a portable counterpart keeps the system category and so falls through to its
    // number.
    if (condition.category() == std::generic_category()) return condition.message();
    return Fill({"error {1}", "エラー {1}"}, {std::to_string(code)});
}

bool IsMissing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

class OpenedPath {
public:
    // No access asked: enough to tell what it is, and a folder opens too.
    explicit OpenedPath(const std::u16string& path)
        : handle_(CreateFileW(Wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
    ~OpenedPath() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    OpenedPath(const OpenedPath&) = delete;
    OpenedPath& operator=(const OpenedPath&) = delete;
    HANDLE get() const { return handle_; }
    bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

PathKind KindOfOpened(const OpenedPath& opened, std::string& reason) {
    // Asked first because a path can also open a device such as the console or a pipe, which has
    // no file information to read.
    if (GetFileType(opened.get()) != FILE_TYPE_DISK) return PathKind::kOther;
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(opened.get(), &information)) {
        reason = ReasonOf(GetLastError());
        return PathKind::kUnknown;
    }
    return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::kFolder : PathKind::kRegularFile;
}

class FindHandle {
public:
    // data is filled with the first entry during construction, so it must outlive this call and
    // holds an entry only when ok() is true. The basic information level leaves out the short 8.3
    // names, which nothing here reads.
    FindHandle(const std::u16string& pattern, WIN32_FIND_DATAW& data)
        : handle_(FindFirstFileExW(Wide(pattern), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0)) {}
    ~FindHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// folder + '\\' + name, with no second separator after a root ("C:\\").
std::u16string Joined(const std::u16string& folder, std::u16string_view name) {
    if (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) return folder + std::u16string(name);
    return folder + u"\\" + std::u16string(name);
}

bool IsDotOrDotDot(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

}  // namespace

char DisplaySeparator() { return '\\'; }
bool IsDisplaySeparator(char c) { return c == '\\' || c == '/'; }

PathKind KindOf(const std::string& path, std::string& reason) {
    const OpenedPath opened(SystemPath(path));
    if (!opened.ok()) {
        // Read before any other call can replace the thread's last error.
        const DWORD code = GetLastError();
        if (IsMissing(code)) return PathKind::kMissing;
        reason = ReasonOf(code);
        return PathKind::kUnknown;
    }
    return KindOfOpened(opened, reason);
}

bool FolderIdentityOf(const std::string& path, FolderIdentity& identity, std::string& reason) {
    const OpenedPath opened(SystemPath(path));
    BY_HANDLE_FILE_INFORMATION information;
    // When the open fails, the second call is not made, so GetLastError still tells of the open.
    if (!opened.ok() || !GetFileInformationByHandle(opened.get(), &information)) {
        reason = ReasonOf(GetLastError());
        return false;
    }
    identity.volume = information.dwVolumeSerialNumber;
    // The index comes in two 32-bit halves; the high one is widened before the shift, since
    // shifting a 32-bit value by 32 is undefined. High 1 and low 2 give 0x100000002.
    identity.index = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return true;
}

bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries, std::string& reason) {
    const std::u16string folder = Utf8ToUtf16Lossy(path);
    WIN32_FIND_DATAW data;
    // The pattern "*" is joined on before SystemPath, so the length is judged with it and a
    // prefixed path already ends in it.
    const FindHandle find(SystemPath(Joined(folder, kAllEntries)), data);
    if (!find.ok()) {
        reason = ReasonOf(GetLastError());
        return false;
    }
    // The first entry came with the find handle, so the body runs before FindNextFileW is asked;
    // continue goes on to that call too.
    do {
        if (IsDotOrDotDot(data.cFileName)) continue;
        const std::u16string name(reinterpret_cast<const char16_t*>(data.cFileName));
        // The hidden flag is the entry's own, even for a link, whatever its target says. The kind
        // stays a regular file unless one of the tests below changes it.
        FolderEntry entry{Utf16ToUtf8(name), PathKind::kRegularFile, (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0, {}};
        if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            // A link: what it names, or why that cannot be told.
            const OpenedPath target(SystemPath(Joined(folder, name)));
            if (target.ok()) {
                entry.kind = KindOfOpened(target, entry.reason);
            } else {
                entry.kind = PathKind::kUnknown;
                entry.reason = ReasonOf(GetLastError());
            }
        } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            entry.kind = PathKind::kFolder;
        }
        entries.push_back(std::move(entry));
    } while (FindNextFileW(find.get(), &data));
    // The loop ends only when FindNextFileW fails, so the last error is its own: no more files is
    // the normal end. On another error the entries gathered so far stay in the vector.
    const DWORD code = GetLastError();
    if (code != ERROR_NO_MORE_FILES) {
        reason = ReasonOf(code);
        return false;
    }
    return true;
}

}  // namespace kardo_check

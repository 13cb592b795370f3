/*
 * Asks Windows for the final path of an open handle and gives it back in the ordinary spelling,
 * without the long-path prefix; for a folder it opens and closes the handle itself.
 */
#include "check/windows/final_path_win.h"

#include <vector>

namespace kardo_check {
namespace {

constexpr std::u16string_view kLongPrefix = u"\\\\?\\";
constexpr std::u16string_view kLongUncPrefix = u"\\\\?\\UNC\\";

}  // namespace

// The handle stays the caller's to close.
std::u16string FinalPath(HANDLE handle, const std::u16string& fallback) {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
        if (length == 0) return fallback;
        // A result that fits is counted without its terminating zero, one that does not with it;
        // so only a smaller length means the buffer holds the path.
        if (length < buffer.size()) {
            std::u16string path(reinterpret_cast<const char16_t*>(buffer.data()), length);
            // Tested before the shorter prefix, which it also starts with: \\?\UNC\srv\share must
            // become \\srv\share, not UNC\srv\share.
            if (path.compare(0, kLongUncPrefix.size(), kLongUncPrefix) == 0) {
                return u"\\\\" + path.substr(kLongUncPrefix.size());
            }
            if (path.compare(0, kLongPrefix.size(), kLongPrefix) == 0) return path.substr(kLongPrefix.size());
            return path;
        }
        buffer.resize(length);
    }
}

std::u16string FolderFinalPath(const std::u16string& folder) {
    // A folder opens only with backup semantics; no access is asked of it.
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(folder.c_str()), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // An empty result also stands for a folder that opened but for which Windows gave no path,
    // through the empty fallback below.
    if (handle == INVALID_HANDLE_VALUE) return std::u16string();
    std::u16string path = FinalPath(handle, std::u16string());
    CloseHandle(handle);
    return path;
}

}  // namespace kardo_check

#include "check/rule/document_path.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "check/text/utf.h"

namespace kardo_check {
namespace {

constexpr char16_t kUnmappedDrive[] = u"C:";

// Whether folder is path itself or one of its folders.
bool Covers(const std::string& folder, const std::string& path) {
    if (path.compare(0, folder.size(), folder) != 0) return false;
    return path.size() == folder.size() || folder == "/" || path[folder.size()] == '/';
}

// Bytes that a name carries into its Windows path as they are, and that
// code page 932 writes as themselves, one byte each.
bool IsPlainNameByte(char c) { return c >= ' ' && c <= '~' && c != '\\'; }

// An absolute path that std::filesystem would give back as it is: no empty,
// `.` or `..` part and no '/' at its end, as the walk's paths are. Telling it costs a pass; making it absolute and normal, a
// thousand times that, once for each folder of a tree.
bool IsAbsoluteAndNormal(const std::string& path) {
    if (path.size() < 2 || path[0] != '/' || path.back() == '/') return false;
    std::size_t part = 1;
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        const std::string_view name(path.data() + part, i - part);
        if (name.empty() || name == "." || name == "..") return false;
        part = i + 1;
    }
    return true;
}

// A relative path from the working folder, asked each time: a run may be
// one of many in a process that changes its folder between them.
std::string FromWorkingFolder(std::string_view relative) {
    while (relative.size() > 2 && relative.substr(0, 2) == "./") relative.remove_prefix(2);
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) return std::string();
    std::string joined = folder;
    if (joined != "/") joined += '/';
    joined += relative;
    return joined;
}

std::string AbsoluteNormalPath(const std::string& pathUtf8) {
    if (IsAbsoluteAndNormal(pathUtf8)) return pathUtf8;
    if (!pathUtf8.empty() && pathUtf8[0] != '/') {
        std::string joined = FromWorkingFolder(pathUtf8);
        if (IsAbsoluteAndNormal(joined)) return joined;
    }
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(pathUtf8, error);
    if (error) absolute = pathUtf8;
    return absolute.lexically_normal().string();
}

}  // namespace

std::u16string DocumentWindowsPath(const std::string& documentPathUtf8, const std::vector<PathMapping>& mappings) {
    const std::string path = AbsoluteNormalPath(documentPathUtf8);
    const PathMapping* best = nullptr;
    for (const PathMapping& mapping : mappings) {
        if (Covers(mapping.linuxPath, path) && (best == nullptr || mapping.linuxPath.size() > best->linuxPath.size())) {
            best = &mapping;
        }
    }
    std::u16string windows = best != nullptr ? best->windowsPrefix : std::u16string(kUnmappedDrive);
    const std::string rest = best != nullptr ? path.substr(best->linuxPath == "/" ? 0 : best->linuxPath.size()) : path;
    if (!windows.empty() && windows.back() == u'\\' && !rest.empty()) windows.pop_back();
    for (const char16_t c : Utf8ToUtf16Lossy(rest)) windows += c == u'/' ? u'\\' : c;
    return windows;
}

// A mapping that covers a document of the folder but not the folder is the
// document's own path: it ends with '/' and the name.
bool SharesFolderWindowsPath(std::string_view fileName, const std::vector<PathMapping>& mappings) {
    if (fileName.empty() || fileName == "." || fileName == "..") return false;
    for (const char c : fileName) {
        if (!IsPlainNameByte(c)) return false;
    }
    for (const PathMapping& mapping : mappings) {
        const std::string_view linuxPath = mapping.linuxPath;
        if (linuxPath.size() > fileName.size() && linuxPath.substr(linuxPath.size() - fileName.size()) == fileName &&
            linuxPath[linuxPath.size() - fileName.size() - 1] == '/') {
            return false;
        }
    }
    return true;
}

}  // namespace kardo_check

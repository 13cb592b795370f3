#include "check/rule/document_path.h"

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

}  // namespace

std::u16string DocumentWindowsPath(const std::string& documentPathUtf8, const std::vector<PathMapping>& mappings) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(documentPathUtf8, error);
    if (error) absolute = documentPathUtf8;
    const std::string path = absolute.lexically_normal().string();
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

/*
 * Hands the path to Windows, which makes it full by its own rules against the process's working
 * folder; the mappings play no part, and a path Windows cannot resolve comes back as it was given.
 */
#include "check/rule/document_path.h"

#include <windows.h>

#include "check/text/utf.h"

namespace kardo_check {

std::u16string DocumentWindowsPath(const std::string& documentPathUtf8, const std::vector<PathMapping>&) {
    const std::u16string path = Utf8ToUtf16Lossy(documentPathUtf8);
    const auto* wide = reinterpret_cast<const wchar_t*>(path.c_str());
    std::u16string full(MAX_PATH, u'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(wide, static_cast<DWORD>(full.size()), reinterpret_cast<wchar_t*>(full.data()), nullptr);
        if (length == 0) return path;
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        // Too small a buffer makes length the size needed with the closing null; looping covers a
        // working folder that grows between the calls.
        full.resize(length);
    }
}

bool SharesFolderWindowsPath(std::string_view, const std::vector<PathMapping>&) { return false; }

}  // namespace kardo_check

#include "check/io/working_folder.h"

#include <windows.h>

#include "check/text/utf.h"

namespace kardo_check {

std::string WorkingFolder() {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, buffer);
    if (length == 0 || length >= MAX_PATH) return std::string();
    return Utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(buffer), length));
}

}  // namespace kardo_check

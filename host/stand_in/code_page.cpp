/*
 * Converts text between code page 932 bytes and UTF-16. Each direction asks Win32 twice, first for
 * the length and then for the text, and passes lengths explicitly, so embedded zeros pass through
 * and no terminator is added.
 */
#include "stand_in/code_page.h"

namespace standin {

std::wstring FromCodePage932(const std::string& bytes) {
    // Win32 treats a zero length as an error, so empty input is answered here.
    if (bytes.empty()) return std::wstring();
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(kDocumentCodePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (length > 0) MultiByteToWideChar(kDocumentCodePage, 0, bytes.data(), size, &wide[0], length);
    return wide;
}

bool ToCodePage932(const std::wstring& text, std::string* bytes) {
    bytes->clear();
    if (text.empty()) return true;
    const int size = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(kDocumentCodePage, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0,
                                           nullptr, &usedDefault);
    // Nothing was converted; *bytes stays empty.
    if (length <= 0) return false;
    bytes->resize(static_cast<std::size_t>(length));
    WideCharToMultiByte(kDocumentCodePage, WC_NO_BEST_FIT_CHARS, text.data(), size, &(*bytes)[0], length, nullptr,
                        &usedDefault);
    return !usedDefault;
}

}  // namespace standin

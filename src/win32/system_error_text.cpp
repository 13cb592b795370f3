/*
 * Asks the system for the text of an error code, first in US English and then in a language the
 * system picks, and trims the end of the answer.
 */
#include "system_error_text.h"

namespace {

std::wstring FormattedText(DWORD error, DWORD language) {
    wchar_t* text = nullptr;
    // Without IGNORE_INSERTS, a text holding %1 would need arguments, and none are passed.
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD length = FormatMessageW(flags, nullptr, error, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message;
    if (length > 0 && text != nullptr) message.assign(text, length);
    if (text != nullptr) LocalFree(text);
    return message;
}

}  // namespace

std::wstring SystemErrorText(DWORD error) {
    std::wstring message = FormattedText(error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (message.empty()) message = FormattedText(error, 0);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' ||
                                message.back() == L'.')) {
        message.pop_back();
    }
    return message;
}

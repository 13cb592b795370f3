/*
 * Asks Windows for the text of an error code, trims its end, and falls back to the bare number
 * when no text is left.
 */
#include "stand_in/system_message.h"

namespace standin {

namespace {

constexpr DWORD kSystemMessageCapacity = 256;  // UTF-16 units

}  // namespace

std::wstring SystemMessage(DWORD error) {
    wchar_t text[kSystemMessageCapacity] = {};
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    if (!FormatMessageW(flags, nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text,
                        kSystemMessageCapacity, nullptr)) {
        // Language 0 lets the system choose, for systems without the US English text.
        FormatMessageW(flags, nullptr, error, 0, text, kSystemMessageCapacity, nullptr);
    }
    std::wstring message = text;
    // Turns "Access is denied.\r\n" into "Access is denied".
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' ||
                                message.back() == L'.')) {
        message.pop_back();
    }
    return message.empty() ? L"Error " + std::to_wstring(error) : message;
}

}  // namespace standin

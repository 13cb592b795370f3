/*
 * Turns the calling thread's last Win32 error into UTF-8 text, or into its bare number when the
 * system has no text for it.
 */
#include "check/io/system_reason.h"

#include <windows.h>

#include "check/text/language.h"
#include "check/text/utf.h"
#include "win32/system_error_text.h"

namespace kardo_check {

std::string LastSystemReason() {
    const DWORD error = GetLastError();
    const std::wstring text = SystemErrorText(error);
    if (text.empty()) return Fill({"error {1}", "エラー {1}"}, {std::to_string(error)});
    return Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

}  // namespace kardo_check

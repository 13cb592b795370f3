/*
 * Gives the system's text for an error code, or "Error 12345" when code 12345 has none.
 */
#include "stand_in/system_message.h"

#include "win32/system_error_text.h"

namespace standin {

std::wstring SystemMessage(DWORD error) {
    const std::wstring message = SystemErrorText(error);
    return message.empty() ? L"Error " + std::to_wstring(error) : message;
}

}  // namespace standin

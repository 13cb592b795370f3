#include "check/io/working_folder.h"

#include <windows.h>

#include <vector>

#include "check/io/system_reason.h"
#include "check/text/utf.h"

namespace kardo_check {

// Any length the system holds (it keeps at most 32,767 units): asked for the
// size first, and again if the folder changed in between.
bool WorkingFolder(std::string& folder, std::string& reason) {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0) {
            reason = LastSystemReason();
            return false;
        }
        if (length < buffer.size()) {
            folder = Utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), length));
            return true;
        }
        buffer.resize(length);
    }
}

}  // namespace kardo_check

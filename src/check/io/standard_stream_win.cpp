/*
 * Writes text to the process's standard handles. WriteWhole looks the handle up and chooses
 * WriteConsoleW with UTF-16 for a terminal, or WriteFile with the unchanged UTF-8 bytes for the
 * rest; WriteUnits repeats the chosen call until the text is out or a call fails.
 */
#include "check/io/standard_stream.h"

#include <windows.h>

#include "check/io/system_reason.h"
#include "check/text/language.h"
#include "check/text/utf.h"

namespace kardo_check {

namespace {

HANDLE HandleOf(StandardStream stream) {
    return GetStdHandle(stream == StandardStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// units: bytes for a file or a pipe, UTF-16 code units for a console; each
// call writes some of them.
template <typename Unit, typename WriteSome>
bool WriteUnits(const Unit* units, std::size_t count, WriteSome writeSome, std::string& reason) {
    std::size_t done = 0;
    while (done < count) {
        const std::size_t left = count - done;
        DWORD written = 0;
        // The count is a DWORD, so a longer text takes several calls: of 5,000,000,000 bytes the
        // first call is offered 4,294,967,295.
        if (!writeSome(units + done, left > MAXDWORD ? MAXDWORD : static_cast<DWORD>(left), &written)) {
            reason = LastSystemReason();
            return false;
        }
        if (written == 0) {
            reason = Say({"nothing written", "何も書けませんでした"});
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

bool IsTerminal(StandardStream stream) {
    DWORD mode = 0;
    const HANDLE handle = HandleOf(stream);
    // GetConsoleMode fails on a file or a pipe, so redirected output counts as no terminal.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

bool WriteWhole(StandardStream stream, bool terminal, std::string_view utf8, std::string& reason) {
    // Before the handle is looked up: a program without the stream fails only once it has
    // something to write.
    if (utf8.empty()) return true;
    const HANDLE handle = HandleOf(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        // A program started without the stream, or with it closed.
        SetLastError(ERROR_INVALID_HANDLE);
        reason = LastSystemReason();
        return false;
    }
    if (terminal) {
        const std::u16string wide = Utf8ToUtf16Lossy(utf8);
        return WriteUnits(
            wide.data(), wide.size(),
            [handle](const char16_t* units, DWORD count, DWORD* written) {
                return WriteConsoleW(handle, units, count, written, nullptr) != FALSE;
            },
            reason);
    }
    return WriteUnits(
        utf8.data(), utf8.size(),
        [handle](const char* units, DWORD count, DWORD* written) {
            return WriteFile(handle, units, count, written, nullptr) != FALSE;
        },
        reason);
}

}  // namespace kardo_check

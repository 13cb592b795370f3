#include "check/io/console_output.h"

#ifdef _WIN32
#include <windows.h>

#include "check/text/utf.h"
#else
#include <unistd.h>

#include <cerrno>
#endif

namespace kardo_check {

namespace {

// Output is gathered up to this much before it is written: a run over a
// large tree writes many short lines.
constexpr std::size_t kPendingBytes = 1 << 16;

#ifdef _WIN32
HANDLE StreamHandle(StandardStream stream) {
    return GetStdHandle(stream == StandardStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}
#else
int StreamDescriptor(StandardStream stream) { return stream == StandardStream::kOutput ? 1 : 2; }
#endif

}  // namespace

ConsoleOutput::ConsoleOutput(StandardStream stream) : stream_(stream) {
#ifdef _WIN32
    terminal_ = IsConsole(StreamHandle(stream));
#else
    terminal_ = isatty(StreamDescriptor(stream)) == 1;
#endif
}

ConsoleOutput::~ConsoleOutput() { Flush(); }

void ConsoleOutput::Write(std::string_view utf8) {
    // Standard error, and a terminal, show each line as it comes.
    if (stream_ == StandardStream::kError || terminal_) {
        Flush();
        WriteNow(utf8);
        return;
    }
    pending_.append(utf8);
    if (pending_.size() >= kPendingBytes) Flush();
}

void ConsoleOutput::Flush() {
    if (pending_.empty()) return;
    WriteNow(pending_);
    pending_.clear();
}

void ConsoleOutput::WriteNow(std::string_view utf8) {
#ifdef _WIN32
    const HANDLE handle = StreamHandle(stream_);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
    if (terminal_) {
        const std::u16string wide = Utf8ToUtf16Lossy(utf8);
        std::size_t done = 0;
        while (done < wide.size()) {
            DWORD written = 0;
            if (!WriteConsoleW(handle, wide.data() + done, static_cast<DWORD>(wide.size() - done), &written, nullptr) ||
                written == 0) {
                return;
            }
            done += written;
        }
        return;
    }
    std::size_t done = 0;
    while (done < utf8.size()) {
        DWORD written = 0;
        if (!WriteFile(handle, utf8.data() + done, static_cast<DWORD>(utf8.size() - done), &written, nullptr) ||
            written == 0) {
            return;
        }
        done += written;
    }
#else
    const int descriptor = StreamDescriptor(stream_);
    std::size_t done = 0;
    while (done < utf8.size()) {
        const ssize_t written = write(descriptor, utf8.data() + done, utf8.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
#endif
}

}  // namespace kardo_check

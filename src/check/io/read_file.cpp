#include "check/io/read_file.h"

#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <windows.h>

#include "check/text/utf.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace kardo_check {

char* FileBuffer::Reserve(std::size_t capacity) {
    if (capacity <= capacity_) return block_.get();
    std::unique_ptr<char[]> larger(new char[capacity]);
    if (size_ > 0) std::memcpy(larger.get(), block_.get(), size_);
    block_ = std::move(larger);
    capacity_ = capacity;
    return block_.get();
}

namespace {

// At least one byte more than the size the file is said to have, so that a
// file that grew meanwhile is read to its end too.
std::size_t RoomFor(std::uint64_t statedSize, std::size_t atLeast) {
    const std::size_t room = static_cast<std::size_t>(statedSize) + 1;
    return room > atLeast ? room : atLeast;
}

constexpr std::size_t kFirstRoom = 1 << 16;

}  // namespace

#ifdef _WIN32

namespace {

std::string SystemErrorText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::u16string message;
    if (length > 0 && text) message.assign(reinterpret_cast<const char16_t*>(text), length);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == u'\r' || message.back() == u'\n' || message.back() == u'.')) {
        message.pop_back();
    }
    if (message.empty()) return "error " + std::to_string(code);
    return Utf16ToUtf8(message);
}

}  // namespace

bool ReadWholeFile(const std::string& pathUtf8, FileBuffer& buffer, std::string& reason) {
    const std::u16string path = Utf8ToUtf16Lossy(pathUtf8);
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = SystemErrorText(GetLastError());
        return false;
    }
    LARGE_INTEGER size;
    const std::uint64_t stated = GetFileSizeEx(file, &size) && size.QuadPart > 0 ? static_cast<std::uint64_t>(size.QuadPart) : 0;
    buffer.SetSize(0);
    char* block = buffer.Reserve(RoomFor(stated, kFirstRoom));
    std::size_t filled = 0;
    bool ok = true;
    for (;;) {
        if (filled == buffer.capacity()) block = buffer.Reserve(buffer.capacity() * 2);
        const std::size_t room = buffer.capacity() - filled;
        DWORD read = 0;
        if (!ReadFile(file, block + filled, room > MAXDWORD ? MAXDWORD : static_cast<DWORD>(room), &read, nullptr)) {
            reason = SystemErrorText(GetLastError());
            ok = false;
            break;
        }
        if (read == 0) break;
        filled += read;
        buffer.SetSize(filled);
    }
    CloseHandle(file);
    return ok;
}

#else

bool ReadWholeFile(const std::string& pathUtf8, FileBuffer& buffer, std::string& reason) {
    const int file = open(pathUtf8.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat status;
    const std::uint64_t stated = fstat(file, &status) == 0 && status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    buffer.SetSize(0);
    char* block = buffer.Reserve(RoomFor(stated, kFirstRoom));
    std::size_t filled = 0;
    bool ok = true;
    for (;;) {
        if (filled == buffer.capacity()) block = buffer.Reserve(buffer.capacity() * 2);
        const ssize_t read = ::read(file, block + filled, buffer.capacity() - filled);
        if (read < 0) {
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            ok = false;
            break;
        }
        if (read == 0) break;
        filled += static_cast<std::size_t>(read);
        buffer.SetSize(filled);
    }
    close(file);
    return ok;
}

#endif

// The settings file: read once, so the block need not outlive the call.
bool ReadWholeFile(const std::string& pathUtf8, std::string& bytes, std::string& reason) {
    FileBuffer buffer;
    if (!ReadWholeFile(pathUtf8, buffer, reason)) return false;
    bytes.assign(buffer.bytes());
    return true;
}

}  // namespace kardo_check

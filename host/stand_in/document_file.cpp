/*
 * Reads a document into memory in chunks and cuts the bytes into lines. ReadDocumentFile checks
 * the size before reading, and its failure messages go through ShownPath and SystemMessage.
 * SplitLines works on bytes alone and needs no file.
 */
#include "stand_in/document_file.h"

#include <windows.h>

#include <vector>

#include "stand_in/code_page.h"
#include "stand_in/system_message.h"

namespace standin {

namespace {

constexpr std::size_t kReadChunkBytes = 64 * 1024;
constexpr DWORD kPathCapacity = 32768;

// The path the messages name: the full one, whatever the caller was given.
std::wstring ShownPath(const std::string& path) {
    std::vector<char> full(kPathCapacity);
    const DWORD length = GetFullPathNameA(path.c_str(), kPathCapacity, full.data(), nullptr);
    // A result at or above the capacity is the size needed, not a copied length, so the path is
    // then shown as given.
    if (length == 0 || length >= kPathCapacity) return FromCodePage932(path);
    return FromCodePage932(std::string(full.data(), length));
}

}  // namespace

bool ReadDocumentFile(const std::string& path, std::string* bytes, std::wstring* problem) {
    // Sharing everything: the editor must never stand in another writer's way.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Taken first, because ShownPath makes Win32 calls of its own that could replace the
        // error.
        const DWORD error = GetLastError();
        *problem = L"Cannot open " + ShownPath(path) + L": " + SystemMessage(error);
        return false;
    }
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) != FALSE;
    if (ok && static_cast<std::uint64_t>(size.QuadPart) > kMaxDocumentBytes) {
        *problem = L"Cannot show " + ShownPath(path) + L": " + std::to_wstring(size.QuadPart) +
                   L" bytes, more than the " + std::to_wstring(kMaxDocumentBytes / (1024 * 1024)) +
                   L" MB this editor reads";
        CloseHandle(file);
        return false;
    }
    bytes->clear();
    // The size only reserves room; the loop below decides how much is read.
    if (ok) bytes->reserve(static_cast<std::size_t>(size.QuadPart));
    std::vector<char> buffer(kReadChunkBytes);
    DWORD read = 0;
    // A successful read of zero bytes is the end of the file and leaves ok true; a failed read
    // ends the loop with ok false, and *bytes keeps what came before it.
    while (ok && (ok = ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) != FALSE) &&
           read > 0) {
        bytes->append(buffer.data(), read);
    }
    if (!ok) {
        // Read before CloseHandle, which could replace the error.
        const DWORD error = GetLastError();
        *problem = L"Cannot read " + ShownPath(path) + L": " + SystemMessage(error);
    }
    CloseHandle(file);
    return ok;
}

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        // No byte of a double-byte character is a CR or an LF.
        const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        // Steps over the whole line end: "a\r\nb\n\nc" gives "a", "b", an empty line and "c", with
        // start moving 0, 3, 5, 6.
        start = end + (crlf ? 2 : 1);
    }
    return lines;
}

}  // namespace standin

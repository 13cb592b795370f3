/*
 * Converts between code page 932 and UTF-16, words system errors and reads files whole. Each
 * conversion asks Windows twice, first for the length and then for the text. ReadWholeFile uses
 * FromCodePage932 and SystemMessage to word its problem, which it sets only on failure.
 */
#include "kardo_editor_text.h"

#include <vector>

namespace kardo_editor {

namespace {

constexpr DWORD kSystemMessageCapacity = 256;  // UTF-16 units
constexpr std::size_t kReadChunkBytes = 64 * 1024;

}  // namespace

std::wstring FromCodePage932(const std::string& bytes) {
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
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
    // WC_NO_BEST_FIT_CHARS turns a merely similar character into the default one, and usedDefault
    // then reports it. This first call already decides most refusals, leaving *bytes empty.
    const int length = WideCharToMultiByte(kDocumentCodePage, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0,
                                           nullptr, &usedDefault);
    if (length <= 0 || usedDefault) return false;
    bytes->resize(static_cast<std::size_t>(length));
    WideCharToMultiByte(kDocumentCodePage, WC_NO_BEST_FIT_CHARS, text.data(), size, &(*bytes)[0], length, nullptr,
                        &usedDefault);
    return !usedDefault;
}

std::wstring SystemMessage(DWORD error) {
    wchar_t text[kSystemMessageCapacity] = {};
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    if (!FormatMessageW(flags, nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text,
                        kSystemMessageCapacity, nullptr)) {
        // Language 0 lets the system choose among the languages it has when there is no English
        // text.
        FormatMessageW(flags, nullptr, error, 0, text, kSystemMessageCapacity, nullptr);
    }
    std::wstring message = text;
    // The full stop goes too, as the text is set into longer messages: "Access is denied." with
    // its line end becomes "Access is denied".
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' ||
                                message.back() == L'.')) {
        message.pop_back();
    }
    return message.empty() ? L"error " + std::to_wstring(error) : message;
}

bool ReadWholeFile(const std::string& path, std::string* bytes, std::wstring* problem) {
    const std::wstring shown = FromCodePage932(path);
    // Sharing everything: the editor must never stand in another writer's way.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *problem = L"Cannot open " + shown + L": " + SystemMessage(GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) != FALSE;
    // Tested before the reserve below, so an oversized file costs no memory. A file of exactly
    // kMaxDocumentBytes is still read.
    if (ok && static_cast<std::uint64_t>(size.QuadPart) > kMaxDocumentBytes) {
        *problem = L"Cannot show " + shown + L": " + std::to_wstring(size.QuadPart) + L" bytes, more than the " +
                   std::to_wstring(kMaxDocumentBytes / (1024 * 1024)) + L" MB this editor reads";
        CloseHandle(file);
        return false;
    }
    bytes->clear();
    if (ok) bytes->reserve(static_cast<std::size_t>(size.QuadPart));
    std::vector<char> buffer(kReadChunkBytes);
    DWORD read = 0;
    // A successful read of 0 bytes is the end of the file. The leading ok skips reading when the
    // size query failed.
    while (ok && (ok = ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) != FALSE) &&
           read > 0) {
        bytes->append(buffer.data(), read);
    }
    // The error code is fetched before CloseHandle, which could replace it.
    if (!ok) *problem = L"Cannot read " + shown + L": " + SystemMessage(GetLastError());
    CloseHandle(file);
    return ok;
}

// A directory of that name does not count as a file.
bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace kardo_editor

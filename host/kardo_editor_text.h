// Text at the editor's edges: the documents and the plug-in speak code page
// 932 bytes, the windows UTF-16; files are read whole, never written.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace kardo_editor {

constexpr UINT kDocumentCodePage = 932;
// Larger files are refused with a message rather than read into memory.
constexpr std::uint64_t kMaxDocumentBytes = 64ull * 1024 * 1024;

// Code page 932 bytes as UTF-16; a byte sequence the code page lacks
// becomes the code page's default character.
std::wstring FromCodePage932(const std::string& bytes);
// UTF-16 as code page 932 bytes; false when some character has no exact
// form there (a best-fit substitute could name another file).
bool ToCodePage932(const std::wstring& text, std::string* bytes);

// The system's text for an error code, in English where it has one.
std::wstring SystemMessage(DWORD error);

// Reads a whole file, opened for reading only and sharing with every other
// opener. On failure, *problem says why in a sentence.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::wstring* problem);

bool FileExists(const std::string& path);

}  // namespace kardo_editor

// Text between the stand-in editor's two sides: documents, paths and the
// plug-in speak code page 932 bytes, windows and consoles UTF-16. The code
// page is named, not taken from the process's ANSI code page, so that every
// front end reads the bytes the same way.
#pragma once
#include <windows.h>

#include <string>

namespace standin {

constexpr UINT kDocumentCodePage = 932;

// Code page 932 bytes as UTF-16; a byte sequence the code page lacks
// becomes the code page's default character.
std::wstring FromCodePage932(const std::string& bytes);
// UTF-16 as code page 932 bytes; false when some character has no exact
// form there (a best-fit substitute could name another file). *bytes then
// holds the code page's default character in its place.
bool ToCodePage932(const std::wstring& text, std::string* bytes);

}  // namespace standin

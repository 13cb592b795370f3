// Requests to the editor window. Results are not examined, except the version.
#pragma once
#include <windows.h>

#include <cstdint>

#include "host_protocol.h"

std::uint32_t QueryHostVersion(HWND window);
// Writes the document's path into buffer, whose capacity the caller gives:
// the request has no size, so the caller terminates the buffer afterwards.
void QueryDocumentPath(HWND window, std::uint16_t request, int selector, char* buffer);
void QueryCaretPosition(HWND window, POINT* position);
void QueryLineText(HWND window, LineRequest* request, char* buffer);
void ShowStatusText(HWND window, const char* text);
void OpenFileInEditor(HWND window, LoadOptions* options, const char* path);
void NotifyCommandUpdate(HWND window, std::uint16_t commandId);

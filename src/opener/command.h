// The open-referenced-file command's steps that talk to the editor.
#pragma once
#include <windows.h>

#include <cstdint>

// The document path as a Windows editor writes it for an ANSI path.
constexpr std::uint32_t kDocumentPathCapacity = MAX_PATH;  // file_id

// Asks the editor for the caret line into Get_line (kLineCapacity bytes, cut
// to kLineCapacity - 1); false, with nothing read, when the caret's line
// number is below 1.
bool ReadCaretLine(HWND window, char* Get_line);

// The open-referenced-file command, with the window the host passed.
void OpenReferencedFile(HWND window);

// Builds the candidate of directory, name and extension and, when it can be
// opened for reading, asks the editor to open it: 0 then, else -1. Shows the
// outcome in the status bar either way.
std::int32_t TryOpenCandidate(HWND window, const char* directory, const char* name, const char* extension);

// PlugInProc: the queries the editor asks of the plug-in itself (name,
// version, bitmaps, numbers), and the requests that reach a frame
// (properties, uninstall).
#pragma once
#include <windows.h>

#include <cstdint>

// Room for every text of the string table, terminator included.
constexpr int kResourceTextCapacity = 80;

// The codes that PlugInProc answers itself, at any time, without a frame.
bool IsDirectPlugInQuery(std::uint32_t code);
LRESULT AnswerDirectPlugInQuery(std::uint32_t code, WPARAM wParam, LPARAM lParam);

// The codes handed to the frame of the calling window.
LRESULT AnswerFramePlugInQuery(HWND window, std::uint32_t code);

// String `id` of the module into buffer (when not null), cut to capacity - 1
// and terminated. Returns the text's length + 1, in bytes or UTF-16 units;
// texts beyond kResourceTextCapacity - 1 count as cut to that.
LRESULT LoadTextA(char* buffer, std::uint32_t capacity, UINT id);
LRESULT LoadTextW(wchar_t* buffer, std::uint32_t capacity, UINT id);

// Asks for confirmation and deletes the settings key; TRUE when confirmed.
BOOL Uninstall(HWND window);

// The entry points the editor calls. Each finds the frame of its window and
// calls into it. No exception leaves the plug-in's code: its new
// expressions are nothrow, and the frame map's insert, which allocates
// through the standard allocator and can throw, is caught where it is made
// (frame_registry.cpp). noexcept holds it to that: an exception that reached
// an export would end in std::terminate there, never unwind into the editor.
#include <windows.h>

#include "frame_registry.h"
#include "my_frame.h"
#include "plugin_queries.h"
#include "resources/resource.h"

extern "C" {

void __stdcall OnCommand(HWND hwnd) noexcept {
    if (CMyFrame* frame = FindFrameOfWindow(hwnd)) frame->ExecuteCommand(hwnd);
}

BOOL __stdcall QueryStatus(HWND hwnd, LPBOOL pbChecked) noexcept {
    CMyFrame* frame = FindFrameOfWindow(hwnd);
    return frame ? frame->QueryStatus(hwnd, pbChecked) : FALSE;
}

void __stdcall OnEvents(HWND hwnd, UINT nEvent, LPARAM lParam) noexcept {
    DispatchPlugInEvent(hwnd, nEvent, lParam);
}

UINT __stdcall GetMenuTextID() noexcept { return IDS_MENU_TEXT; }

UINT __stdcall GetStatusMessageID() noexcept { return IDS_STATUS_MESSAGE; }

UINT __stdcall GetBitmapID() noexcept { return IDB_COMMAND_16; }

LRESULT __stdcall PlugInProc(HWND hwnd, UINT nMsg, WPARAM wParam, LPARAM lParam) noexcept {
    if (IsDirectPlugInQuery(nMsg)) return AnswerDirectPlugInQuery(nMsg, wParam, lParam);
    // The window's parent is the editor frame the request is about.
    CMyFrame* frame = FindFrameOfWindow(GetParent(hwnd));
    return frame ? frame->PlugInProc(hwnd, nMsg, wParam, lParam) : 0;
}

}  // extern "C"

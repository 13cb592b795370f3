// The entry points the editor calls. Each finds the frame of its window and
// calls into it; nothing may throw past this file.
#include <windows.h>

#include "frame_registry.h"
#include "my_frame.h"
#include "plugin_queries.h"
#include "resources/resource.h"

extern "C" {

void __stdcall OnCommand(HWND hwnd) {
    if (CMyFrame* frame = FindFrameOfWindow(hwnd)) frame->ExecuteCommand(hwnd);
}

BOOL __stdcall QueryStatus(HWND hwnd, LPBOOL pbChecked) {
    CMyFrame* frame = FindFrameOfWindow(hwnd);
    return frame ? frame->QueryStatus(hwnd, pbChecked) : FALSE;
}

void __stdcall OnEvents(HWND hwnd, UINT nEvent, LPARAM lParam) {
    DispatchPlugInEvent(hwnd, nEvent, lParam);
}

UINT __stdcall GetMenuTextID() { return IDS_MENU_TEXT; }

UINT __stdcall GetStatusMessageID() { return IDS_STATUS_MESSAGE; }

UINT __stdcall GetBitmapID() { return IDB_COMMAND_16; }

LRESULT __stdcall PlugInProc(HWND hwnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    if (IsDirectPlugInQuery(nMsg)) return AnswerDirectPlugInQuery(nMsg, wParam, lParam);
    // The window's parent is the editor frame the request is about.
    CMyFrame* frame = FindFrameOfWindow(GetParent(hwnd));
    return frame ? frame->PlugInProc(hwnd, nMsg, wParam, lParam) : 0;
}

}  // extern "C"

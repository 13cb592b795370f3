/*
 * Wraps each editor request in one SendMessageA call, which returns only after the window has
 * processed the message, so blocks and buffers passed by address may live on the caller's stack.
 */
#include "host_editor.h"

std::uint32_t QueryHostVersion(HWND window) {
    return static_cast<std::uint32_t>(SendMessageA(window, kMsgQueryHostVersion, 0, 0));
}

void QueryDocumentPath(HWND window, std::uint16_t request, int selector, char* buffer) {
    // Selector -1 becomes 0, and the 16-bit cast keeps the value within the high word of wParam.
    const std::uint32_t selectorBits = static_cast<std::uint16_t>(selector + 1);
    SendMessageA(window, kMsgQueryDocumentPath, MAKEWPARAM(request, selectorBits),
                 reinterpret_cast<LPARAM>(buffer));
}

void QueryCaretPosition(HWND window, POINT* position) {
    SendMessageA(window, kMsgQueryCaretPosition, 0, reinterpret_cast<LPARAM>(position));
}

// The buffer's size travels only in request->capacity, so that field must not exceed it.
void QueryLineText(HWND window, LineRequest* request, char* buffer) {
    SendMessageA(window, kMsgQueryLineText, reinterpret_cast<WPARAM>(request),
                 reinterpret_cast<LPARAM>(buffer));
}

void ShowStatusText(HWND window, const char* text) {
    SendMessageA(window, kMsgShowStatusText, 0, reinterpret_cast<LPARAM>(text));
}

void OpenFileInEditor(HWND window, LoadOptions* options, const char* path) {
    SendMessageA(window, kMsgOpenFileInEditor, reinterpret_cast<WPARAM>(options),
                 reinterpret_cast<LPARAM>(path));
}

void NotifyCommandUpdate(HWND window, std::uint16_t commandId) {
    SendMessageA(window, kMsgNotifyCommandUpdate, static_cast<WPARAM>(commandId), 0);
}

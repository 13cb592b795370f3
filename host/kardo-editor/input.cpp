/*
 * Injects keys and mouse events through SendInput and runs the thread's message loop. SendInput
 * only queues the input, so a caller has to pump afterwards before the window reacts to a key or
 * click.
 */
#include "kardo-editor/input.h"

#include <iterator>

namespace kardo_editor {

namespace {

constexpr DWORD kPollMs = 10;

void SendKey(WORD key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// A mouse event at a client point, in SendInput's absolute coordinates.
INPUT MouseAt(HWND window, POINT point, DWORD flags) {
    ClientToScreen(window, &point);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Scales a pixel to 0..65535 with rounding: on a 1920-pixel screen, x = 960 becomes 32768.
    input.mi.dx = (point.x * 65536 + width / 2) / width;
    input.mi.dy = (point.y * 65536 + height / 2) / height;
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

}  // namespace

bool PumpUntil(EditorWindow& window, const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    MSG msg;
    for (;;) {
        // The queue is emptied before done() is asked, so even a zero timeout handles what is
        // waiting and checks once.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (window.TranslateShortcut(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) return true;
        // The unsigned difference stays right when the tick count wraps round to zero.
        if (GetTickCount() - start >= timeoutMs) return false;
        // Wakes for a message or after 10 ms, so a condition that changes without a message is
        // still noticed.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
    }
}

void Pump(EditorWindow& window, DWORD milliseconds) {
    PumpUntil(window, [] { return false; }, milliseconds);
}

void PressKeys(std::initializer_list<WORD> keys) {
    for (WORD key : keys) SendKey(key, false);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) SendKey(*key, true);
}

void MovePointerTo(HWND window, POINT point) {
    INPUT move = MouseAt(window, point, MOUSEEVENTF_MOVE);
    SendInput(1, &move, sizeof move);
}

void Click(HWND window, POINT point) {
    // Sent in one call, so that no other input can fall between the move, the press and the
    // release.
    INPUT input[3] = {MouseAt(window, point, MOUSEEVENTF_MOVE), MouseAt(window, point, MOUSEEVENTF_LEFTDOWN),
                      MouseAt(window, point, MOUSEEVENTF_LEFTUP)};
    SendInput(3, input, sizeof(INPUT));
}

}  // namespace kardo_editor

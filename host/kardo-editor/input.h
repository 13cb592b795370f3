// Real input for the programs that drive kardo-editor's window without a
// person (the screenshot, the tests): keys and clicks through SendInput,
// and the window's messages run, shortcuts included, for a bounded time.
#pragma once
#include <windows.h>

#include <functional>
#include <initializer_list>

#include "kardo-editor/window.h"

namespace kardo_editor {

// Runs the thread's messages until done() holds or the time is up; false
// on the timeout.
bool PumpUntil(EditorWindow& window, const std::function<bool()>& done, DWORD timeoutMs);
void Pump(EditorWindow& window, DWORD milliseconds);

// Keys pressed together and let go in reverse order, as a hand does.
void PressKeys(std::initializer_list<WORD> keys);
// The pointer to a point of a window's client area, through the screen.
void MovePointerTo(HWND window, POINT point);
// A left click there.
void Click(HWND window, POINT point);

}  // namespace kardo_editor

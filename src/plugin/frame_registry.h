// The frame registry: one CMyFrame per editor frame window.
#pragma once
#include <windows.h>

#include <cstdint>

class CMyFrame;

// The frame registered for frameWindow, or nullptr. The lock is released
// before the caller calls into the frame.
CMyFrame* FindFrame(HWND frameWindow);
// The frame of window's root owner, or nullptr.
CMyFrame* FindFrameOfWindow(HWND window);
// Tells every frame it is closed, destroys it, and empties the map.
void DestroyAllFrames();

// The lifecycle and routing of the host's OnEvents.
void DispatchPlugInEvent(HWND window, std::uint32_t event, LPARAM parameter);

// The frame registry: one CMyFrame per editor frame window.
//
// registryLock guards the map's contents only. Making and destroying the map
// (PlugInCreatedEvent, PlugInClosedEvent) and calling into a frame after its
// lookup rely on the host not overlapping those calls with the others: it
// makes them on its own thread.
#pragma once
#include <windows.h>

#include <cstdint>

class CMyFrame;

// The frame registered for frameWindow, or nullptr. The lock is released
// before the caller calls into the frame.
CMyFrame* FindFrame(HWND frameWindow);
// The frame of window's root owner, or nullptr.
CMyFrame* FindFrameOfWindow(HWND window);

// The lifecycle and routing of the host's OnEvents.
void DispatchPlugInEvent(HWND window, std::uint32_t event, LPARAM parameter);

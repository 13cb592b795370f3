// The library's process-wide record.
#pragma once
#include <windows.h>

#include <cstdint>
#include <map>

class CMyFrame;

// Window handles ordered as unsigned pointer-sized numbers (32 or 64 bits).
struct WindowHandleLess {
    bool operator()(HWND a, HWND b) const {
        return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
    }
};
using FrameMap = std::map<HWND, CMyFrame*, WindowHandleLess>;

struct PlugInModule {
    CRITICAL_SECTION registryLock;  // guards the contents of *frameMap
    FrameMap* frameMap;             // present from PlugInCreatedEvent to PlugInClosedEvent
    std::uint16_t commandId;

    PlugInModule();
    ~PlugInModule();
    PlugInModule(const PlugInModule&) = delete;
    PlugInModule& operator=(const PlugInModule&) = delete;
};

extern PlugInModule g_plugInModule;

std::uint16_t GetCommandId();

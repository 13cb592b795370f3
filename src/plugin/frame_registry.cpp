/*
 * Routes a host event by its bits. Creation builds the map, frame events add or remove the
 * CMyFrame keyed by the window's parent, closing tears everything down, and other events go to the
 * frame already registered. The state sits in g_plugInModule; without a map, events other than
 * creation are dropped. The bits are tested in a fixed order, so an event carrying several of them
 * takes the first matching branch alone.
 */
#include "frame_registry.h"

#include <new>

#include "critical_section.h"
#include "editor_interface/host_editor.h"
#include "my_frame.h"
#include "plugin_module.h"

namespace {

// Tells every frame it is closed, destroys it, and empties the map.
void DestroyAllFrames(FrameMap& frames) {
    for (FrameMap::value_type& entry : frames) {
        entry.second->OnEvents(nullptr, kFrameClosedEvent, 0);
        delete entry.second;
    }
    frames.clear();
}

// Dereferences the map unchecked, so callers test frameMap first. The null stored last is what
// later lookups and events test.
void DestroyRegistry() {
    DestroyAllFrames(*g_plugInModule.frameMap);
    delete g_plugInModule.frameMap;
    g_plugInModule.frameMap = nullptr;
}

void OnPlugInCreated(HWND window, LPARAM parameter) {
    // The low 16 bits are the command id: 0x00051234 stores 0x1234.
    g_plugInModule.commandId = static_cast<std::uint16_t>(parameter & 0xFFFF);
    // A second creation would orphan the frames of the first registry.
    if (g_plugInModule.frameMap) DestroyRegistry();
    g_plugInModule.frameMap = new (std::nothrow) FrameMap();
    if (!g_plugInModule.frameMap) return;
    // Below this host version the first frame is made by a nested dispatch, which needs the map in
    // place: without one it would return early.
    if (QueryHostVersion(window) < kFrameEventsHostVersion) {
        DispatchPlugInEvent(window, kFrameCreatedEvent, parameter);
    }
}

void OnFrameCreated(HWND window, HWND hwndFrame, std::uint32_t event, LPARAM parameter) {
    CMyFrame* pFrame = new (std::nothrow) CMyFrame();
    if (!pFrame) return;
    pFrame->frameWindow = hwndFrame;
    bool added = false;
    {
        CriticalSectionLock lock(g_plugInModule.registryLock);
        try {
            // An existing key and a failed allocation both end as false, which leaves pFrame owned
            // here.
            added = g_plugInModule.frameMap->insert(FrameMap::value_type(hwndFrame, pFrame)).second;
        } catch (const std::bad_alloc&) {
            added = false;
        }
        pFrame->OnEvents(window, event, parameter);
    }
    // A frame window that already has a frame keeps it; the newcomer is
    // told its one event and then goes.
    if (!added) delete pFrame;
}

void OnFrameClosed(HWND window, HWND hwndFrame, std::uint32_t event, LPARAM parameter) {
    CMyFrame* pFrame = nullptr;
    {
        CriticalSectionLock lock(g_plugInModule.registryLock);
        FrameMap::iterator it = g_plugInModule.frameMap->find(hwndFrame);
        if (it == g_plugInModule.frameMap->end()) return;
        pFrame = it->second;
        pFrame->OnEvents(window, event, parameter);
        // Once the entry is erased under the lock, no lookup can return the pointer, so the delete
        // can follow outside it.
        g_plugInModule.frameMap->erase(it);
    }
    delete pFrame;
}

}  // namespace

CMyFrame* FindFrame(HWND frameWindow) {
    if (!g_plugInModule.frameMap) return nullptr;
    CriticalSectionLock lock(g_plugInModule.registryLock);
    FrameMap::iterator it = g_plugInModule.frameMap->find(frameWindow);
    return it == g_plugInModule.frameMap->end() ? nullptr : it->second;
}

// GA_ROOTOWNER climbs parents and owners, so a nested child or an owned dialog also leads to its
// frame.
CMyFrame* FindFrameOfWindow(HWND window) { return FindFrame(GetAncestor(window, GA_ROOTOWNER)); }

void DispatchPlugInEvent(HWND window, std::uint32_t event, LPARAM parameter) {
    HWND hwndFrame = event == kPlugInClosedEvent ? nullptr : GetParent(window);
    if (event & kPlugInCreatedEvent) {
        OnPlugInCreated(window, parameter);
        return;
    }
    if (!g_plugInModule.frameMap) return;
    if (event & kFrameCreatedEvent) {
        OnFrameCreated(window, hwndFrame, event, parameter);
    } else if (event & kFrameClosedEvent) {
        OnFrameClosed(window, hwndFrame, event, parameter);
    } else if (event & kPlugInClosedEvent) {
        DestroyRegistry();
        g_plugInModule.commandId = 0;
    } else if (CMyFrame* pFrame = FindFrame(hwndFrame)) {
        // Called after the lookup has released the lock.
        pFrame->OnEvents(window, event, parameter);
    }
}

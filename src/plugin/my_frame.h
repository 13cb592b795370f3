// The plug-in's frame class.
#pragma once
#include <windows.h>

#include <cstdint>

#include "etl_frame.h"

class CMyFrame final : public CETLFrame<CMyFrame> {
public:
    // Reloads the shared search settings from the registry.
    CMyFrame();

    // OnCommand for this frame's window: handed to the opener's command.
    void ExecuteCommand(HWND window) override;

    void OnEvents(HWND window, std::uint32_t event, LPARAM parameter);
    BOOL QueryStatus(HWND window, LPBOOL checked);
    LRESULT PlugInProc(HWND window, std::uint32_t code, WPARAM wParam, LPARAM lParam);
};

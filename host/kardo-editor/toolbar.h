// The toolbar with the plug-in's button. Its picture is the bitmap that
// the plug-in names for the toolbar's size and colour depth, drawn
// transparent where it has the plug-in's mask colour.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <string>

#include "stand_in/stand_in_editor.h"

namespace kardo_editor {

enum class ToolbarColours { Screen, Colours16, Colours256, TrueColour };

constexpr int kSmallButton = 16;
constexpr int kLargeButton = 24;

// The flags of BitmapQuery and MaskColorQuery for a toolbar of that size
// (16 or 24) and colour depth; Screen takes the screen's depth.
std::uint32_t ToolbarBitmapFlags(int size, ToolbarColours colours);

// What the plug-in answered for the toolbar.
struct ToolbarPicture {
    std::uint32_t flags = 0;
    UINT bitmapId = 0;
    COLORREF mask = 0;
    int size = 0;
};

class PlugInToolbar {
public:
    PlugInToolbar() = default;
    ~PlugInToolbar();
    PlugInToolbar(const PlugInToolbar&) = delete;
    PlugInToolbar& operator=(const PlugInToolbar&) = delete;

    // A toolbar along the top of parent with one button for commandId.
    void Create(HWND parent, int commandId);
    // Asks the plug-in for the picture and puts it on the button; false,
    // with *problem, when the bitmap cannot be loaded.
    bool LoadPicture(const standin::StandInEditor& standIn, HWND view, int size, ToolbarColours colours,
                     std::wstring* problem);
    void SetEnabled(bool enabled);

    HWND window() const { return window_; }
    HIMAGELIST images() const { return images_; }
    const ToolbarPicture& picture() const { return picture_; }
    int commandId() const { return commandId_; }

private:
    HWND window_ = nullptr;
    HIMAGELIST images_ = nullptr;
    ToolbarPicture picture_;
    int commandId_ = 0;
};

}  // namespace kardo_editor

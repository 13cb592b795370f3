/*
 * Shows the plug-in's command as a toolbar of one button, with a picture that the plug-in chooses.
 * LoadPicture turns size and colours into flags, asks PlugInProc for a bitmap id and a mask
 * colour, and builds an image list that this object owns. Create has to come first, since the
 * other calls send messages to its window. A failed load leaves the present picture in place.
 */
#include "kardo-editor/toolbar.h"

namespace kardo_editor {

namespace {

constexpr int kTrueColourBits = 16;  // from 16 bits per pixel on
constexpr int k256ColourBits = 8;

}  // namespace

std::uint32_t ToolbarBitmapFlags(int size, ToolbarColours colours) {
    if (colours == ToolbarColours::Screen) {
        HDC screen = GetDC(nullptr);
        // Depth is bits times planes: 32 x 1 counts as true colour, 8 x 1 as 256 colours, 4 x 1 as
        // 16.
        const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
        ReleaseDC(nullptr, screen);
        colours = bits >= kTrueColourBits   ? ToolbarColours::TrueColour
                  : bits >= k256ColourBits ? ToolbarColours::Colours256
                                           : ToolbarColours::Colours16;
    }
    // Sixteen colours and the smaller size have no flag of their own, so a small 16-colour picture
    // is asked for with 0.
    std::uint32_t flags = size == kLargeButton ? editor::kBitmapLarge : 0;
    if (colours == ToolbarColours::TrueColour) flags |= editor::kBitmapTrueColour;
    if (colours == ToolbarColours::Colours256) flags |= editor::kBitmap256Colours;
    return flags;
}

PlugInToolbar::~PlugInToolbar() {
    // The toolbar control does not free an image list it was given.
    if (images_) ImageList_Destroy(images_);
}

void PlugInToolbar::Create(HWND parent, int commandId) {
    commandId_ = commandId;
    window_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                              WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP | CCS_NODIVIDER, 0, 0,
                              0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    // The control must know the structure's size before a button is added.
    SendMessageW(window_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON button = {};
    button.iBitmap = 0;
    button.idCommand = commandId;
    button.fsState = 0;  // greyed until QueryStatus says otherwise
    button.fsStyle = BTNS_BUTTON;
    button.iString = -1;
    SendMessageW(window_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
}

bool PlugInToolbar::LoadPicture(const standin::StandInEditor& standIn, HWND view, int size, ToolbarColours colours,
                                std::wstring* problem) {
    ToolbarPicture picture;
    picture.size = size;
    picture.flags = ToolbarBitmapFlags(size, colours);
    const standin::PlugInExports& plugIn = standIn.plugIn();
    // Both queries carry the same flags, so the mask colour belongs to the bitmap that was chosen.
    picture.bitmapId = static_cast<UINT>(plugIn.PlugInProc(view, editor::kBitmapQuery, picture.flags, 0));
    picture.mask = static_cast<COLORREF>(plugIn.PlugInProc(view, editor::kMaskColorQuery, picture.flags, 0));
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(standIn.plugInModule(), MAKEINTRESOURCEW(picture.bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) {
        *problem = L"The plug-in's toolbar bitmap " + std::to_wstring(picture.bitmapId) + L" cannot be loaded";
        return false;
    }
    HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 1, 0);
    // The mask colour's pixels go into the mask: they show what lies under.
    const int added = ImageList_AddMasked(images, bitmap, picture.mask);
    // The image list has its own copy of the pixels. Deleting the bitmap before the check covers
    // success and failure alike.
    DeleteObject(bitmap);
    if (added < 0) {
        ImageList_Destroy(images);
        *problem = L"The plug-in's toolbar bitmap " + std::to_wstring(picture.bitmapId) + L" is not " +
                   std::to_wstring(size) + L" pixels square";
        return false;
    }
    // The new list goes in before the old one is destroyed, so the toolbar does not hold a dead
    // handle.
    SendMessageW(window_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    if (images_) ImageList_Destroy(images_);
    images_ = images;
    picture_ = picture;
    // The button is 8 pixels larger than the picture each way: 24 becomes 32.
    SendMessageW(window_, TB_SETBUTTONSIZE, 0, MAKELPARAM(size + 8, size + 8));
    SendMessageW(window_, TB_AUTOSIZE, 0, 0);
    return true;
}

void PlugInToolbar::SetEnabled(bool enabled) {
    SendMessageW(window_, TB_ENABLEBUTTON, static_cast<WPARAM>(commandId_), MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

}  // namespace kardo_editor

// kardo-editor's toolbar button: the bitmap that the plug-in names for the
// toolbar's size and colour depth, drawn with the plug-in's mask colour as
// transparent, on the screen as the user sees it.
#include <ostream>

#include "editor_test_support.h"
#include "kardo-editor/ids.h"

using editor_test::EditorTest;
using editor_test::Pump;
using kardo_editor::ToolbarColours;

namespace {

// Serves twice: as the mask the plug-in must name and as the colour that must not be seen once the
// image is drawn.
constexpr COLORREF kMaskGrey = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kMagenta = RGB(0xFF, 0x00, 0xFF);

struct PixelCounts {
    int grey = 0;
    int yellow = 0;
    int magenta = 0;
};

// Looks at each pixel from left and top, with the right and bottom edges left out. A pixel that
// GetPixel cannot read comes back as CLR_INVALID and adds to no count.
PixelCounts Count(HDC dc, int left, int top, int width, int height) {
    PixelCounts counts;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            if (c == kMaskGrey) ++counts.grey;
            if (c == kMagenta) ++counts.magenta;
            // Yellow is a range, unlike the two exact colours: RGB(255, 255, 0) counts, while the
            // grey fails on red and magenta on green.
            if (GetRValue(c) > 0xC0 && GetGValue(c) > 0xC0 && GetBValue(c) < 0x60) ++counts.yellow;
        }
    }
    return counts;
}

// Size and colours go into the editor's options; flags and bitmapId are what the editor must come
// up with for them.
struct Toolbar {
    const char* name;
    int size;
    ToolbarColours colours;
    std::uint32_t flags;
    UINT bitmapId;
};
void PrintTo(const Toolbar& row, std::ostream* os) { *os << row.name; }

class ToolbarPicture : public EditorTest, public testing::WithParamInterface<Toolbar> {
protected:
    // SetUp calls this before it makes the window, so the toolbar is built for the row from the
    // start.
    void ModifyOptions(kardo_editor::EditorOptions* options) override {
        options->toolbarSize = GetParam().size;
        options->toolbarColours = GetParam().colours;
    }
};

TEST_P(ToolbarPicture, IsThePluginsBitmapForTheToolbarDrawnTransparent) {
    const Toolbar& row = GetParam();
    const kardo_editor::ToolbarPicture& picture = window->toolbarPicture();
    EXPECT_EQ(picture.flags, row.flags);
    EXPECT_EQ(picture.bitmapId, row.bitmapId);
    EXPECT_EQ(picture.mask, kMaskGrey);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(window->toolbarImages(), &width, &height));
    EXPECT_EQ(width, row.size);
    EXPECT_EQ(height, row.size);

    // The image over magenta: the grey background is gone, the folder is there.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's DC, not from dc: a new memory DC holds a one-pixel monochrome bitmap,
    // and a canvas compatible with that would have no colours to count.
    HBITMAP canvas = CreateCompatibleBitmap(screen, row.size, row.size);
    HGDIOBJ old = SelectObject(dc, canvas);
    RECT all = {0, 0, row.size, row.size};
    HBRUSH magenta = CreateSolidBrush(kMagenta);
    FillRect(dc, &all, magenta);
    DeleteObject(magenta);
    ImageList_Draw(window->toolbarImages(), 0, dc, 0, 0, ILD_TRANSPARENT);
    const PixelCounts drawn = Count(dc, 0, 0, row.size, row.size);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
    EXPECT_EQ(drawn.grey, 0) << "mask colour drawn";
    // The three counts belong together: no grey alone would also hold for an image that drew
    // nothing, which the yellow rules out.
    EXPECT_GT(drawn.magenta, 0) << "nothing transparent";
    EXPECT_GT(drawn.yellow, 0) << "no folder";

    // And on the screen, in the button.
    RECT button{};
    ASSERT_TRUE(SendMessageW(window->toolbar(), TB_GETRECT, kardo_editor::kCommandPlugIn,
                             reinterpret_cast<LPARAM>(&button)));
    // The pixels are read off the display, so the button has to be painted before they are
    // counted.
    RedrawWindow(window->toolbar(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(*window, editor_test::kSettleMs);
    POINT corner = {button.left, button.top};
    // TB_GETRECT answers in client coordinates, but the screen's DC counts from the corner of the
    // screen.
    ClientToScreen(window->toolbar(), &corner);
    const PixelCounts shown = Count(screen, corner.x, corner.y, button.right - button.left, button.bottom - button.top);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(shown.grey, 0) << "mask colour on the screen";
    EXPECT_GT(shown.yellow, 0) << "no folder on the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Editor, ToolbarPicture,
    testing::Values(Toolbar{"small_true_colour", 16, ToolbarColours::TrueColour, 0x20, 109},
                    Toolbar{"large_true_colour", 24, ToolbarColours::TrueColour, 0x21, 110},
                    Toolbar{"small_256_colours", 16, ToolbarColours::Colours256, 0x10, 103},
                    Toolbar{"large_256_colours", 24, ToolbarColours::Colours256, 0x11, 104}),
    [](const testing::TestParamInfo<Toolbar>& info) { return std::string(info.param.name); });

// Runs on the default options and apart from ToolbarPicture, whose ModifyOptions needs a test
// parameter.
class ToolbarSize : public EditorTest {};

TEST_F(ToolbarSize, ViewMenuSwitchesToTheSmallBitmap) {
    // This display has true colour.
    ASSERT_EQ(window->toolbarPicture().bitmapId, 110u);
    // Alt+V, then L, turns the large toolbar into the small one: bitmap 110 becomes 109, the pair
    // the true colour rows above expect.
    ChooseFromMenu('V', 'L');
    EXPECT_EQ(window->toolbarPicture().size, 16);
    EXPECT_EQ(window->toolbarPicture().bitmapId, 109u);
    // The command must still be enabled once the picture has changed, in the window's state and on
    // the button.
    EXPECT_TRUE(window->commandEnabled());
    EXPECT_TRUE(SendMessageW(window->toolbar(), TB_ISBUTTONENABLED, kardo_editor::kCommandPlugIn, 0));
}

}  // namespace

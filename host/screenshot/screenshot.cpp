// Pictures of the plug-in for the documentation, taken under Wine:
//   kardo_screenshot dialog OUT.bmp    the properties dialog with its defaults
//   kardo_screenshot bitmaps OUT.bmp   the fourteen toolbar bitmaps, enlarged
//   kardo_screenshot editor OUT.bmp DOCUMENT LINE
//       kardo-editor with DOCUMENT open, the caret moved to LINE with the
//       keys, the plug-in's command run with its shortcut, and then the
//       document's tab brought back beside the one the command opened
// Writes 24-bit BMP files; scripts/screenshot turns them into PNG.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kardo-editor/input.h"
#include "kardo-editor/window.h"
#include "stand_in/stand_in_editor.h"

namespace {

// Time for windows to finish painting before the screen is copied.
constexpr DWORD kPaintDelayMs = 700;
constexpr int kScale = 6;
// A 24-pixel picture is 144 pixels wide at this scale, and 24 more for the margins make a cell of
// 168.
constexpr int kCell = 24 * kScale + 24;
constexpr int kColumns = 7;
constexpr int kLabelHeight = 34;

// Saves a bitmap as an uncompressed 24-bit BMP. The bitmap must not be selected into a device
// context, as GetDIBits requires; both callers select the old one back first.
bool WriteBitmap(HDC dc, HBITMAP bitmap, int width, int height, const char* path) {
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    // A positive height means rows from the bottom up, the usual order in a BMP, so the pixels are
    // written just as GetDIBits delivers them.
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    // Rows are padded to a multiple of 4 bytes: a width of 101 needs 303 bytes and takes 304.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * height);
    if (!GetDIBits(dc, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS)) {
        return false;
    }
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    // At 24 bits there is no colour table, so the pixels follow the two headers directly, at 14 +
    // 40 = 54.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::fwrite(pixels.data(), 1, pixels.size(), out);
    // fclose writes out what is still buffered, so its result counts as well.
    return std::fclose(out) == 0;
}

// The window as the screen shows it, frame and caption included.
bool CaptureWindow(HWND window, const char* path) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Copies from the screen, not from the window, so anything lying over the window would be in
    // the picture. The callers raise it to the top first.
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, old);
    const bool ok = WriteBitmap(memory, bitmap, width, height, path);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

// Carries the dialog and the path to TakeDialogShot, since a timer callback takes no data of its
// own, and brings the result back to ShootDialog.
struct DialogShot {
    HWND dialog = nullptr;
    const char* path = nullptr;
    bool ok = false;
};
DialogShot g_shot;

void CALLBACK TakeDialogShot(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer repeats until it is killed, and one shot is enough.
    KillTimer(nullptr, timer);
    g_shot.ok = CaptureWindow(g_shot.dialog, g_shot.path);
    // Ends the dialog as if cancelled, which lets the PlugInProc call in ShootDialog return.
    EndDialog(g_shot.dialog, IDCANCEL);
}

int ShootDialog(const char* path) {
    // A first run: the key is made afresh and the defaults show.
    const std::string keyPath = standin::PlugInSettingsKeyPath(standin::PlugInPathBesideExecutable());
    RegDeleteKeyA(HKEY_CURRENT_USER, keyPath.c_str());
    standin::StandInEditor standIn;
    std::string error;
    if (!standIn.LoadPlugIn(standin::PlugInPathBesideExecutable(), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    standin::StandInFrame& frame = standIn.Start();
    // Set before the request below, because the shot is taken while that call is still running.
    g_shot.path = path;
    standIn.SetDialogHandler([](HWND dialog) {
        g_shot.dialog = dialog;
        SetWindowPos(dialog, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // Without a window the timer gets a new id, which arrives in the callback as its third
        // argument. It fires from the dialog's own message loop, after the painting.
        SetTimer(nullptr, 0, kPaintDelayMs, TakeDialogShot);
    });
    standIn.plugIn().PlugInProc(frame.view(), editor::kPropertiesRequest, 0, 0);
    standIn.Stop();
    // Leaves no settings behind for the next run.
    RegDeleteKeyA(HKEY_CURRENT_USER, keyPath.c_str());
    return g_shot.ok ? 0 : 1;
}

// The bitmap query's flags for each picture, to label the sheet.
const char* Describe(int id) {
    static const char* const kNames[] = {
        "16 colours",       "16 colours",       "256 colours",      "256 colours",  "256, disabled",
        "256, disabled",    "256, open",         "256, open",         "true colour",  "true colour",
        "true, disabled",   "true, disabled",   "true, open",        "true, open",
    };
    // Valid for ids 101 to 114 only, which map to entries 0 to 13; the loop in ShootBitmaps keeps
    // to that range.
    return kNames[id - 101];
}

int ShootBitmaps(const char* path) {
    // Loaded as data, so its pictures can be read without running any of its code.
    HMODULE module = LoadLibraryExA(standin::PlugInPathBesideExecutable().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) {
        std::fprintf(stderr, "cannot load KARDO.dll\n");
        return 1;
    }
    // Rounds up: (14 + 6) / 7 gives 2 rows, so the sheet is 1176 by 404 pixels.
    const int rows = (14 + kColumns - 1) / kColumns;
    const int width = kColumns * kCell;
    const int height = rows * (kCell + kLabelHeight);
    HDC screen = GetDC(nullptr);
    HDC sheet = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ oldCanvas = SelectObject(sheet, canvas);
    RECT all = {0, 0, width, height};
    HBRUSH ground = CreateSolidBrush(RGB(0xF4, 0xF4, 0xF4));
    FillRect(sheet, &all, ground);
    DeleteObject(ground);
    HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS UI Gothic");
    HGDIOBJ oldFont = SelectObject(sheet, font);
    SetBkMode(sheet, TRANSPARENT);

    HDC source = CreateCompatibleDC(screen);
    for (int id = 101; id <= 114; ++id) {
        const int index = id - 101;
        // Fills the sheet row by row: id 109 has index 8, so it stands in the second column of the
        // second row, at x 168 and y 202.
        const int x0 = (index % kColumns) * kCell;
        const int y0 = (index / kColumns) * (kCell + kLabelHeight);
        HBITMAP picture = static_cast<HBITMAP>(
            LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        // A picture that cannot be loaded leaves its place empty, and the others keep theirs.
        if (!picture) continue;
        DIBSECTION dib{};
        GetObjectA(picture, sizeof dib, &dib);
        const int size = dib.dsBm.bmWidth;
        const int shown = size * kScale;
        // Centres the picture in its cell: 16 pixels are shown as 96, leaving 36 on each side.
        const int x = x0 + (kCell - shown) / 2;
        const int y = y0 + (kCell - shown) / 2;
        HGDIOBJ oldPicture = SelectObject(source, picture);
        StretchBlt(sheet, x, y, shown, shown, source, 0, 0, size, size, SRCCOPY);
        // A bitmap cannot be deleted while it is selected, so the old one goes back first.
        SelectObject(source, oldPicture);
        DeleteObject(picture);
        RECT frame = {x - 1, y - 1, x + shown + 1, y + shown + 1};
        FrameRect(sheet, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

        char label[64];
        std::snprintf(label, sizeof label, "%d: %dx%d, %d bpp\n%s", id, size, size, dib.dsBmih.biBitCount,
                      Describe(id));
        RECT text = {x0, y0 + kCell - 4, x0 + kCell, y0 + kCell + kLabelHeight};
        DrawTextA(sheet, label, -1, &text, DT_CENTER | DT_NOPREFIX);
    }
    DeleteDC(source);
    SelectObject(sheet, oldFont);
    DeleteObject(font);
    // Takes the canvas out of the device context before WriteBitmap reads it.
    SelectObject(sheet, oldCanvas);
    const bool ok = WriteBitmap(sheet, canvas, width, height, path);
    DeleteObject(canvas);
    DeleteDC(sheet);
    ReleaseDC(nullptr, screen);
    FreeLibrary(module);
    return ok ? 0 : 1;
}

// Works the editor through key presses, as a user would, with pauses in which the window handles
// its messages. The settings key is deleted before the window starts, so the plug-in shows its
// defaults.
int ShootEditor(const char* path, const char* document, int line) {
    const std::string keyPath = standin::PlugInSettingsKeyPath(standin::PlugInPathBesideExecutable());
    RegDeleteKeyA(HKEY_CURRENT_USER, keyPath.c_str());
    kardo_editor::EditorOptions options;
    options.dialogsForUser = false;
    kardo_editor::EditorWindow window(options);
    std::wstring problem;
    if (!window.Start(&problem)) {
        std::fprintf(stderr, "%ls\n", problem.c_str());
        return 1;
    }
    SetWindowPos(window.frame(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
    if (!window.OpenDocument(document)) {
        std::fprintf(stderr, "cannot open %s\n", document);
        return 1;
    }
    kardo_editor::Pump(window, kPaintDelayMs);
    for (int i = 1; i < line; ++i) kardo_editor::PressKeys({VK_DOWN});
    kardo_editor::PressKeys({VK_END});
    kardo_editor::Pump(window, kPaintDelayMs);
    kardo_editor::PressKeys({VK_CONTROL, VK_SHIFT, 'O'});
    // A longer pause, as the command has to run and its document has to open before the next keys.
    kardo_editor::Pump(window, 3 * kPaintDelayMs);
    kardo_editor::PressKeys({VK_CONTROL, VK_SHIFT, VK_TAB});
    kardo_editor::Pump(window, kPaintDelayMs);
    RedrawWindow(window.frame(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    kardo_editor::Pump(window, kPaintDelayMs);
    const bool ok = CaptureWindow(window.frame(), path);
    RegDeleteKeyA(HKEY_CURRENT_USER, keyPath.c_str());
    // Two documents show that the command opened one beside the first. Otherwise the status is 1,
    // even though the picture was written.
    return ok && window.documentCount() == 2 ? 0 : 1;
}

}  // namespace

// argc includes the program's name, so the dialog and bitmaps modes need exactly two arguments and
// the editor mode four. Wrong usage returns 2, a failed picture 1.
int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "dialog") == 0) return ShootDialog(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "bitmaps") == 0) return ShootBitmaps(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "editor") == 0) return ShootEditor(argv[2], argv[3], std::atoi(argv[4]));
    std::fprintf(stderr, "usage: kardo_screenshot dialog|bitmaps OUT.bmp | editor OUT.bmp DOCUMENT LINE\n");
    return 2;
}

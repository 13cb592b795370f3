/*
 * Paints a document into a subclassed window on a grid of equal cells and turns keys, clicks and
 * scrolling into caret and scroll positions. Those positions live in the document, not in the
 * view, so the same view can be pointed at another document. Messages come in through Proc and
 * Handle; caret moves end in AfterCaretMove, which brings the caret into sight, redraws and then
 * tells the owner. Attach measures the font and must come before Show, and Detach must run before
 * the window is destroyed. Lines count from 1 and cells from 0.
 */
#include "kardo-editor/view.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace kardo_editor {

namespace {

constexpr UINT_PTR kSubclassId = 1;
// Negative, so Windows takes it as the height of the characters and not of the whole line cell.
constexpr int kFontHeight = -16;
constexpr int kGutterPadding = 2;  // cells beside the widest number
constexpr int kMinimumDigits = 3;
constexpr int kWheelLines = 3;
constexpr COLORREF kTextColour = RGB(0x20, 0x20, 0x20);
constexpr COLORREF kBackground = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kCaretLineBackground = RGB(0xFF, 0xF6, 0xD0);
constexpr COLORREF kGutterBackground = RGB(0xEE, 0xEE, 0xEE);
constexpr COLORREF kGutterText = RGB(0x90, 0x90, 0x90);
constexpr COLORREF kGutterCaretText = RGB(0x20, 0x20, 0x20);

// MS Gothic first, where Windows has it; then the free faces that Wine
// and Linux machines carry.
constexpr const wchar_t* kPreferredFaces[] = {
    L"\xFF2D\xFF33 \x30B4\x30B7\x30C3\x30AF",  // ＭＳ ゴシック
    L"MS Gothic", L"IPAGothic", L"IPA\x30B4\x30B7\x30C3\x30AF", L"VL Gothic", L"Noto Sans Mono CJK JP",
    L"TakaoGothic",
};

// What the font enumeration gathers: the names seen, in the order they come, and the first
// fixed-pitch one as a fallback when no preferred face is installed.
struct FaceSearch {
    std::vector<std::wstring> found;
    std::wstring anyFixedJapanese;
};

// Returning 1 keeps the enumeration going; 0 would end it at the first face and the preferred ones
// might never be seen.
int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
    FaceSearch* search = reinterpret_cast<FaceSearch*>(data);
    const std::wstring face = font->lfFaceName;
    if (face.empty() || face[0] == L'@') return 1;  // vertical writing faces
    search->found.push_back(face);
    // The low two bits of lfPitchAndFamily hold the pitch; the higher ones hold the family and
    // have to be masked off before comparing.
    if (search->anyFixedJapanese.empty() && (font->lfPitchAndFamily & 0x3) == FIXED_PITCH) {
        search->anyFixedJapanese = face;
    }
    return 1;
}

void FillWith(HDC dc, const RECT& area, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

}  // namespace

// Collects the installed faces first and then walks the preference list, so the list's order
// decides and not the order of enumeration. Courier New is the last resort, when no preferred and
// no fixed-pitch Japanese face turned up.
std::wstring FindJapaneseFixedPitchFace() {
    FaceSearch search;
    LOGFONTW query = {};
    // With the face name left empty, the query asks for faces of every name that support this
    // character set.
    query.lfCharSet = SHIFTJIS_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, CollectFace, reinterpret_cast<LPARAM>(&search), 0);
    ReleaseDC(nullptr, screen);
    for (const wchar_t* face : kPreferredFaces) {
        if (std::find(search.found.begin(), search.found.end(), face) != search.found.end()) return face;
    }
    return search.anyFixedJapanese.empty() ? L"Courier New" : search.anyFixedJapanese;
}

// Leaves document_ alone, so the view stays passive until Show. The subclass keeps a raw pointer
// to this object, which therefore has to outlive the subclassing or call Detach.
void TextView::Attach(HWND view, std::function<void()> caretMoved) {
    window_ = view;
    caretMoved_ = std::move(caretMoved);
    fontFace_ = FindJapaneseFixedPitchFace();
    font_ = CreateFontW(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, fontFace_.c_str());
    HDC dc = GetDC(view);
    HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    // The width of "0" is one cell, the unit for the gutter, the text and the caret alike.
    SIZE half = {};
    GetTextExtentPoint32W(dc, L"0", 1, &half);
    SelectObject(dc, old);
    ReleaseDC(view, dc);
    // Both measures are used as divisors, so they are kept at 1 or more even if measuring fails
    // and leaves zeros.
    lineHeight_ = std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
    cellWidth_ = std::max<int>(1, half.cx);
    SetWindowLongPtrW(view, GWL_STYLE, GetWindowLongPtrW(view, GWL_STYLE) | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP);
    // A changed window style shows in the frame only after SWP_FRAMECHANGED; without it the new
    // scroll bars might not appear or take their space.
    SetWindowPos(view, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    SetWindowSubclass(view, Proc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

// May be called twice: the handles are cleared, so the destructor's call does nothing after an
// explicit one. The caret is destroyed only while this view has the focus, since it belongs to the
// thread and not to one window.
void TextView::Detach() {
    if (window_) {
        RemoveWindowSubclass(window_, Proc, kSubclassId);
        if (focused_) DestroyCaret();
    }
    if (font_) DeleteObject(font_);
    window_ = nullptr;
    font_ = nullptr;
    document_ = nullptr;
}

// A null document is allowed here: the scroll bar and caret helpers return early, and Proc then
// passes messages on.
void TextView::Show(Document* document) {
    document_ = document;
    UpdateScrollBars();
    PlaceSystemCaret();
    InvalidateRect(window_, nullptr, FALSE);
}

// Redraws even when nothing scrolled, because the highlighted line and its number may have
// changed. Needs a document.
void TextView::CaretChanged() {
    EnsureCaretVisible();
    PlaceSystemCaret();
    InvalidateRect(window_, nullptr, FALSE);
}

// Room for the digits of the last line number, at least three, plus the padding. With cells 8
// pixels wide, 99 lines give (3 + 2) * 8 = 40 pixels and 12345 lines give (5 + 2) * 8 = 56, so the
// text moves right as a document grows past 999 lines.
int TextView::gutterWidth() const {
    int digits = 1;
    for (std::int32_t n = document_ ? document_->lineCount() : 1; n >= 10; n /= 10) ++digits;
    return (std::max(digits, kMinimumDigits) + kGutterPadding) * cellWidth_;
}

POINT TextView::PointOfCell(std::int32_t line, std::size_t cell) const {
    POINT point;
    // A cell left of the scroll position wraps in the unsigned subtraction and turns negative
    // again as an int: cell 2 with first cell 5 gives -3 cells, a point left of the text.
    // PlaceSystemCaret counts on this.
    point.x = gutterWidth() + static_cast<int>(cell - document_->firstVisibleCell) * cellWidth_;
    point.y = (line - document_->firstVisibleLine) * lineHeight_;
    return point;
}

// Whole lines only: 100 pixels at 16 a line make 6, though Paint also draws the cut-off seventh.
// Never less than 1, so paging moves on even in a tiny window.
int TextView::VisibleLines() const {
    RECT client;
    GetClientRect(window_, &client);
    return std::max(1, static_cast<int>(client.bottom / lineHeight_));
}

int TextView::VisibleCells() const {
    RECT client;
    GetClientRect(window_, &client);
    return std::max(1, static_cast<int>((client.right - gutterWidth()) / cellWidth_));
}

LRESULT CALLBACK TextView::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    LRESULT result = 0;
    TextView* view = reinterpret_cast<TextView*>(self);
    // Handle and its helpers use document_ without a check, so nothing reaches them while it is
    // null. What Handle does not claim goes on to the window's former procedure.
    if (view->document_ && view->Handle(message, wParam, lParam, &result)) return result;
    return DefSubclassProc(window, message, wParam, lParam);
}

bool TextView::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window_, &paint);
            Paint(dc);
            EndPaint(window_, &paint);
            return true;
        }
        case WM_ERASEBKGND:
            *result = 1;
            return true;
        case WM_SIZE:
            UpdateScrollBars();
            PlaceSystemCaret();
            // Not claimed, so that the window's own procedure also learns of the new size.
            return false;
        case WM_SETFOCUS:
            focused_ = true;
            // The caret is made on gaining the focus and destroyed on losing it, because a thread
            // has just one. It must be placed before it is shown, or it would flash at its old
            // position.
            CreateCaret(window_, nullptr, 2, lineHeight_);
            PlaceSystemCaret();
            ShowCaret(window_);
            return true;
        case WM_KILLFOCUS:
            focused_ = false;
            DestroyCaret();
            return true;
        case WM_KEYDOWN:
            return OnKey(wParam);
        case WM_LBUTTONDOWN:
            OnClick(lParam);
            return true;
        case WM_VSCROLL:
            OnScroll(SB_VERT, LOWORD(wParam));
            return true;
        case WM_HSCROLL:
            OnScroll(SB_HORZ, LOWORD(wParam));
            return true;
        case WM_MOUSEWHEEL: {
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            ScrollTo(document_->firstVisibleLine - notches * kWheelLines, document_->firstVisibleCell);
            return true;
        }
        default:
            return false;
    }
}

// Draws into a bitmap in memory and copies it over in one go, so no half-drawn state is seen.
void TextView::Paint(HDC target) {
    RECT client;
    GetClientRect(window_, &client);
    HDC dc = CreateCompatibleDC(target);
    // A bitmap with a zero side would not match the screen's format, so each side is at least 1
    // pixel.
    HBITMAP canvas = CreateCompatibleBitmap(target, std::max<LONG>(1, client.right), std::max<LONG>(1, client.bottom));
    HGDIOBJ oldCanvas = SelectObject(dc, canvas);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);

    FillWith(dc, client, kBackground);
    const int gutter = gutterWidth();
    FillWith(dc, RECT{0, 0, gutter - cellWidth_ / 2, client.bottom}, kGutterBackground);

    const RECT textArea = {gutter, 0, client.right, client.bottom};
    // Runs on until a row starts below the client area, so a partly visible last line is drawn
    // too.
    for (int row = 0; row * lineHeight_ < client.bottom; ++row) {
        const std::int32_t line = document_->firstVisibleLine + row;
        if (line > document_->lineCount()) break;
        PaintLine(dc, line, row * lineHeight_, textArea);
    }
    BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    // The old objects go back first: a bitmap still selected into a device context cannot be
    // deleted.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldCanvas);
    DeleteObject(canvas);
    DeleteDC(dc);
}

void TextView::PaintLine(HDC dc, std::int32_t line, int y, const RECT& textArea) {
    const bool caretLine = line == document_->caretLine;
    if (caretLine) FillWith(dc, RECT{textArea.left, y, textArea.right, y + lineHeight_}, kCaretLineBackground);
    const std::wstring number = std::to_wstring(line);
    // The number ends one cell before the text, while the gutter's shading ends half a cell before
    // it.
    RECT numberArea = {0, y, textArea.left - cellWidth_, y + lineHeight_};
    SetTextColor(dc, caretLine ? kGutterCaretText : kGutterText);
    DrawTextW(dc, number.c_str(), static_cast<int>(number.size()), &numberArea, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);

    // Only the characters in sight are drawn, each in its own cells: a long
    // line costs no more than a short one.
    const std::size_t first = document_->firstVisibleCell;
    // One cell more than fits whole, to fill the partly visible cell at the right edge.
    const std::size_t last = first + static_cast<std::size_t>(VisibleCells()) + 1;
    std::wstring shown;
    std::vector<INT> advances;
    std::size_t startCell = 0;
    for (const Glyph& g : LayOutLine(document_->lines[static_cast<std::size_t>(line - 1)])) {
        // A wide glyph cut by the left edge is kept: at cell 9 and 2 cells wide it ends at 11,
        // past a first cell of 10. It is then drawn one cell left of the text area and clipped.
        if (g.cell + g.cells <= first) continue;
        if (g.cell > last) break;
        if (shown.empty()) startCell = g.cell;
        shown.push_back(g.shown ? g.shown : L' ');
        advances.push_back(static_cast<INT>(g.cells) * cellWidth_);
    }
    if (shown.empty()) return;
    SetTextColor(dc, kTextColour);
    const int x = textArea.left + (static_cast<int>(startCell) - static_cast<int>(first)) * cellWidth_;
    // The explicit advances hold each character to the grid whatever width the font gives it, so
    // caret and click arithmetic agree with the picture.
    ExtTextOutW(dc, x, y, ETO_CLIPPED, &textArea, shown.data(), static_cast<UINT>(shown.size()), advances.data());
}

bool TextView::OnKey(WPARAM key) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    Document& d = *document_;
    switch (key) {
        case VK_LEFT:
            StepCaret(&d, -1);
            AfterCaretMove(false);
            return true;
        case VK_RIGHT:
            StepCaret(&d, 1);
            AfterCaretMove(false);
            return true;
        case VK_UP:
            PlaceCaret(&d, d.caretLine - 1, d.wantedCell);
            AfterCaretMove(true);
            return true;
        case VK_DOWN:
            PlaceCaret(&d, d.caretLine + 1, d.wantedCell);
            AfterCaretMove(true);
            return true;
        case VK_PRIOR:
            PlaceCaret(&d, d.caretLine - VisibleLines(), d.wantedCell);
            AfterCaretMove(true);
            return true;
        case VK_NEXT:
            PlaceCaret(&d, d.caretLine + VisibleLines(), d.wantedCell);
            AfterCaretMove(true);
            return true;
        case VK_HOME:
            PlaceCaret(&d, control ? 1 : d.caretLine, 0);
            AfterCaretMove(false);
            return true;
        case VK_END:
            // The largest size_t stands for a cell beyond the end of the line. AfterCaretMove then
            // stores the column actually reached, not this number.
            PlaceCaret(&d, control ? d.lineCount() : d.caretLine, static_cast<std::size_t>(-1));
            AfterCaretMove(false);
            return true;
        default:
            return false;
    }
}

void TextView::OnClick(LPARAM point) {
    SetFocus(window_);
    // Read as signed values, since client coordinates can be negative when several screens are in
    // use.
    const int x = static_cast<short>(LOWORD(point));
    const int y = static_cast<short>(HIWORD(point));
    const int fromGutter = x - gutterWidth();
    // The nearer edge of a cell: a click on a character's right half puts
    // the caret behind it.
    const std::size_t cell =
        document_->firstVisibleCell + (fromGutter <= 0 ? 0 : static_cast<std::size_t>((fromGutter + cellWidth_ / 2) / cellWidth_));
    // With cells 8 pixels wide, a click 19 pixels into the text gives (19 + 4) / 8 = 2 and one at
    // 20 gives 3.
    PlaceCaret(document_, document_->firstVisibleLine + std::max(0, y) / lineHeight_, cell);
    AfterCaretMove(false);
}

// The order matters: the document is up to date and scrolled before caretMoved_ runs, so the
// callback reads final positions.
void TextView::AfterCaretMove(bool keepWantedCell) {
    if (!keepWantedCell) document_->wantedCell = document_->CaretColumn() - 1;
    CaretChanged();
    if (caretMoved_) caretMoved_();
}

void TextView::OnScroll(int bar, int code) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    // Taken from SCROLLINFO and not from the message, whose thumb position has just 16 bits and
    // would fail in long documents.
    int position = info.nPos;
    const int page = static_cast<int>(info.nPage);
    switch (code) {
        case SB_LINEUP: position -= 1; break;
        case SB_LINEDOWN: position += 1; break;
        case SB_PAGEUP: position -= page; break;
        case SB_PAGEDOWN: position += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: position = info.nTrackPos; break;
        case SB_TOP: position = info.nMin; break;
        case SB_BOTTOM: position = info.nMax; break;
        default: return;
    }
    if (bar == SB_VERT) {
        // The vertical bar counts from 0 and lines from 1. ScrollTo limits the result, so the
        // steps above may run past either end.
        ScrollTo(position + 1, document_->firstVisibleCell);
    } else {
        ScrollTo(document_->firstVisibleLine, static_cast<std::size_t>(std::max(0, position)));
    }
}

// The one place that limits scroll positions. With 100 lines and 30 visible the last first line is
// 71; with a widest line of 120 cells and 80 visible the last first cell is 41, which leaves a
// cell for the caret behind the end.
void TextView::ScrollTo(std::int32_t firstLine, std::size_t firstCell) {
    const std::int32_t lastFirstLine = std::max(1, document_->lineCount() - VisibleLines() + 1);
    const std::size_t cells = static_cast<std::size_t>(VisibleCells());
    // Compared before subtracting, because the unsigned difference would wrap when the text is
    // narrower than the window.
    const std::size_t lastFirstCell = document_->widestCells + 1 > cells ? document_->widestCells + 1 - cells : 0;
    document_->firstVisibleLine = std::max(1, std::min(firstLine, lastFirstLine));
    document_->firstVisibleCell = std::min(firstCell, lastFirstCell);
    UpdateScrollBars();
    PlaceSystemCaret();
    InvalidateRect(window_, nullptr, FALSE);
}

void TextView::UpdateScrollBars() {
    if (!document_) return;
    SCROLLINFO vertical = {};
    vertical.cbSize = sizeof vertical;
    // SIF_DISABLENOSCROLL greys a bar that is not needed instead of hiding it, so the client area
    // keeps its size.
    vertical.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    vertical.nMax = document_->lineCount() - 1;
    vertical.nPage = static_cast<UINT>(VisibleLines());
    vertical.nPos = document_->firstVisibleLine - 1;
    SetScrollInfo(window_, SB_VERT, &vertical, TRUE);
    // One cell more than the widest line, for the caret behind its end.
    SCROLLINFO horizontal = {};
    horizontal.cbSize = sizeof horizontal;
    horizontal.fMask = vertical.fMask;
    horizontal.nMax = static_cast<int>(document_->widestCells);
    horizontal.nPage = static_cast<UINT>(VisibleCells());
    horizontal.nPos = static_cast<int>(document_->firstVisibleCell);
    SetScrollInfo(window_, SB_HORZ, &horizontal, TRUE);
}

void TextView::EnsureCaretVisible() {
    Document& d = *document_;
    std::int32_t firstLine = d.firstVisibleLine;
    if (d.caretLine < firstLine) firstLine = d.caretLine;
    if (d.caretLine >= firstLine + VisibleLines()) firstLine = d.caretLine - VisibleLines() + 1;
    const std::size_t cell = d.CaretColumn() - 1;
    const std::size_t cells = static_cast<std::size_t>(VisibleCells());
    std::size_t firstCell = d.firstVisibleCell;
    if (cell < firstCell) firstCell = cell;
    if (cell >= firstCell + cells) firstCell = cell - cells + 1;
    if (firstLine != d.firstVisibleLine || firstCell != d.firstVisibleCell) ScrollTo(firstLine, firstCell);
}

void TextView::PlaceSystemCaret() {
    if (!focused_ || !document_) return;
    const POINT point = PointOfCell(document_->caretLine, document_->CaretColumn() - 1);
    // Out of sight: parked where it cannot be seen.
    const bool inSight = point.x >= gutterWidth() && point.y >= 0;
    SetCaretPos(inSight ? point.x : -100, inSight ? point.y : -100);
}

}  // namespace kardo_editor

// The text view: the stand-in editor's view window, subclassed to draw the
// active document with line numbers in a fixed-pitch Japanese font and to
// move its caret with the mouse and the keys. The stand-in's own window
// procedure still answers the plug-in's requests.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "kardo-editor/document.h"

namespace kardo_editor {

// The first installed fixed-pitch face with Japanese glyphs, by preference.
std::wstring FindJapaneseFixedPitchFace();

class TextView {
public:
    TextView() = default;
    ~TextView() { Detach(); }
    TextView(const TextView&) = delete;
    TextView& operator=(const TextView&) = delete;

    void Attach(HWND view, std::function<void()> caretMoved);
    void Detach();
    // The document shown; not owned. Shown from its scroll position.
    void Show(Document* document);
    // After the caret was moved from outside: into sight, and redrawn.
    void CaretChanged();

    HWND window() const { return window_; }
    const std::wstring& fontFace() const { return fontFace_; }
    int lineHeight() const { return lineHeight_; }
    int cellWidth() const { return cellWidth_; }
    int gutterWidth() const;
    // The client point of a cell's left edge on a line, for a click there.
    POINT PointOfCell(std::int32_t line, std::size_t cell) const;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                 DWORD_PTR self);
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    void Paint(HDC target);
    void PaintLine(HDC dc, std::int32_t line, int y, const RECT& textArea);
    bool OnKey(WPARAM key);
    void OnClick(LPARAM point);
    void OnScroll(int bar, int code);
    void ScrollTo(std::int32_t firstLine, std::size_t firstCell);
    void UpdateScrollBars();
    void EnsureCaretVisible();
    void PlaceSystemCaret();
    void AfterCaretMove(bool keepWantedCell);
    int VisibleLines() const;
    int VisibleCells() const;

    HWND window_ = nullptr;
    Document* document_ = nullptr;
    std::function<void()> caretMoved_;
    HFONT font_ = nullptr;
    std::wstring fontFace_;
    int lineHeight_ = 16;
    int cellWidth_ = 8;
    bool focused_ = false;
};

}  // namespace kardo_editor

#include "kardo-editor/window.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "kardo-editor/ids.h"

namespace kardo_editor {

namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr int kWindowWidth = 980;
constexpr int kWindowHeight = 820;
constexpr int kTrailRows = 16;  // a whole search of the default folders
constexpr int kCaretPartWidth = 150;
constexpr int kUiFontHeight = -13;
constexpr wchar_t kUiFace[] = L"MS UI Gothic";

// The keyboard shortcuts, all with Ctrl: the accelerator table and the
// menu's texts are both made from this. The plug-in's command sits on
// Ctrl+Shift+O, beside Ctrl+O for Open.
struct Shortcut {
    int command;
    bool shift;
    WORD key;  // a capital letter, or VK_TAB
};

constexpr Shortcut kShortcuts[] = {
    {kCommandNew, false, 'N'},      {kCommandOpen, false, 'O'},        {kCommandClose, false, 'W'},
    {kCommandPlugIn, true, 'O'},    {kCommandNextTab, false, VK_TAB},  {kCommandPreviousTab, true, VK_TAB},
};

// Letters have virtual-key codes equal to their capitals, so the key can be appended as a
// character: the plug-in's entry gives "Ctrl+Shift+O".
std::wstring ShortcutText(const Shortcut& shortcut) {
    std::wstring text = shortcut.shift ? L"Ctrl+Shift+" : L"Ctrl+";
    if (shortcut.key == VK_TAB) return text + L"Tab";
    return text + static_cast<wchar_t>(shortcut.key);
}

// A menu item's label, and after a tab its shortcut when it has one.
std::wstring MenuItemText(int command, const wchar_t* label) {
    // The first entry for a command wins: "&Open..." becomes "&Open...", a tab and "Ctrl+O". A
    // command without an entry keeps its bare label.
    for (const Shortcut& shortcut : kShortcuts) {
        if (shortcut.command == command) return label + std::wstring(L"\t") + ShortcutText(shortcut);
    }
    return label;
}

// An id of 0 marks a separator, so no command may use 0. The texts may be temporary because the
// menu keeps its own copy. The caller owns the popup until it is appended to another menu, which
// then destroys it along with itself.
HMENU Popup(std::initializer_list<std::pair<int, const wchar_t*>> items) {
    HMENU menu = CreatePopupMenu();
    for (const auto& item : items) {
        if (item.first == 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.first), MenuItemText(item.first, item.second).c_str());
        }
    }
    return menu;
}

int TextWidth(HWND window, HFONT font, const std::wstring& text) {
    HDC dc = GetDC(window);
    // A device context from GetDC starts with the system font, so the font must be selected or the
    // width would be for the wrong one.
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size.cx;
}

int HeightOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

}  // namespace

EditorWindow::EditorWindow(EditorOptions options) : options_(std::move(options)) {}

// Close comes first, so the plug-in is stopped while its window still exists. Both subclasses hold
// raw pointers into this object and are removed before the frame goes. When loading failed in
// Start, frame_ is null and there is no window to take down. The font goes last because the
// controls use it until they are destroyed.
EditorWindow::~EditorWindow() {
    Close();
    if (frame_) {
        view_.Detach();
        RemoveWindowSubclass(frame_, FrameProc, kSubclassId);
        standIn_.DestroyFrame(*standInFrame_);
    }
    if (shortcuts_) DestroyAcceleratorTable(shortcuts_);
    if (uiFont_) DeleteObject(uiFont_);
}

// Returns false, with the text from LoadPlugIn in *problem, before any menu or control has been
// made. A toolbar picture that fails to load does not stop the start; it only gives a notice.
bool EditorWindow::Start(std::wstring* problem) {
    // The toolbar, status bar and tab classes must be registered before BuildChildren creates
    // windows of them.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    if (options_.dialogsForUser) standIn_.LeaveDialogsToUser();
    if (!LoadPlugIn(problem)) return false;
    frame_ = standInFrame_->frame();
    uiFont_ = CreateFontW(kUiFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, kUiFace);
    BuildMenu();
    BuildShortcuts();
    BuildChildren();
    // Not earlier: a WM_SIZE caught before this would run Layout on controls that do not exist
    // yet.
    SetWindowSubclass(frame_, FrameProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    view_.Attach(standInFrame_->view(), [this] { CaretMoved(); });
    NewDocument();
    SetWindowPos(frame_, nullptr, 0, 0, kWindowWidth, kWindowHeight, SWP_NOMOVE | SWP_NOZORDER);
    // Called outright, so the layout does not depend on the resize above having sent a WM_SIZE.
    Layout();
    RefreshCommandState();
    ShowWindow(frame_, SW_SHOW);
    SetForegroundWindow(frame_);
    SetFocus(view());
    return true;
}

// SetMenu hands the menu to the frame, which destroys it with itself; that is why the destructor
// does not. The popups go the same way through menu_.
void EditorWindow::BuildMenu() {
    menu_ = CreateMenu();
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup({{kCommandNew, L"&New"},
                                                                   {kCommandOpen, L"&Open..."},
                                                                   {kCommandClose, L"&Close"},
                                                                   {0, nullptr},
                                                                   {kCommandExit, L"E&xit"}})),
                L"&File");
    HMENU view = Popup({{kCommandToggleTrail, L"&Trail Pane"}, {kCommandToggleLargeButtons, L"&Large Toolbar Buttons"}});
    // Set without looking at trailShown_, so that field has to start out true for the mark to
    // agree with the pane.
    CheckMenuItem(view, kCommandToggleTrail, MF_CHECKED);
    CheckMenuItem(view, kCommandToggleLargeButtons, options_.toolbarSize == kLargeButton ? MF_CHECKED : MF_UNCHECKED);
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"&View");
    HMENU plugIns = Popup({{kCommandPlugIn, menuText_.c_str()},
                           {0, nullptr},
                           {kCommandProperties, L"&Properties..."},
                           {kCommandUninstall, L"&Uninstall..."}});
    // Greyed until QueryStatus says otherwise.
    EnableMenuItem(plugIns, kCommandPlugIn, MF_GRAYED);
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(plugIns), L"&Plug-ins");
    SetMenu(frame_, menu_);
}

void EditorWindow::BuildShortcuts() {
    std::vector<ACCEL> table;
    for (const Shortcut& shortcut : kShortcuts) {
        // FVIRTKEY matches the key itself, so Caps Lock makes no difference. An entry without
        // FSHIFT does not fire while Shift is held, which keeps Ctrl+O and Ctrl+Shift+O apart.
        const BYTE flags = static_cast<BYTE>(FVIRTKEY | FCONTROL | (shortcut.shift ? FSHIFT : 0));
        table.push_back(ACCEL{flags, shortcut.key, static_cast<WORD>(shortcut.command)});
    }
    shortcuts_ = CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

// Controls are created with no size, as Layout places them later.
void EditorWindow::BuildChildren() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // Made before the toolbar, because a picture that fails to load calls Notice, which needs the
    // status bar to show its text.
    status_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, frame_,
                              reinterpret_cast<HMENU>(kStatusBarId), instance, nullptr);
    toolbar_.Create(frame_, kCommandPlugIn);
    SetWindowLongPtrW(toolbar_.window(), GWLP_ID, kToolbarId);
    LoadToolbarPicture();
    // TCS_FOCUSNEVER keeps the keyboard focus in the text when a tab is clicked.
    tabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER, 0, 0, 0, 0,
                            frame_, reinterpret_cast<HMENU>(kTabsId), instance, nullptr);
    trail_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL, 0, 0,
                             0, 0, frame_, reinterpret_cast<HMENU>(kTrailId), instance, nullptr);
    for (HWND child : {tabs_, trail_, status_}) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont_), TRUE);
}

void EditorWindow::LoadToolbarPicture() {
    std::wstring problem;
    if (!toolbar_.LoadPicture(standIn_, standInFrame_->view(), options_.toolbarSize, options_.toolbarColours, &problem)) {
        Notice(problem);
    }
}

// Stacks toolbar, tabs, view, trail and status bar from top to bottom; the view takes what the
// others leave. With a client height of 760, toolbar 30, tabs 24, trail 212 and status bar 22, the
// view starts at 54 and the trail at 526, so the view is 472 high.
void EditorWindow::Layout() {
    RECT client;
    GetClientRect(frame_, &client);
    const int width = client.right;
    // The toolbar and the status bar size themselves when told to, so this has to come before
    // their heights are read.
    SendMessageW(toolbar_.window(), TB_AUTOSIZE, 0, 0);
    const int toolbarHeight = HeightOf(toolbar_.window());
    SendMessageW(status_, WM_SIZE, 0, 0);
    const int statusHeight = HeightOf(status_);
    LayOutStatusParts();

    // TabCtrl_AdjustRect turns a tab control's rectangle into the area inside it. Starting from
    // top 0, the new top is the height of the row of tabs; the 100 is just a height to work with.
    RECT header = {0, 0, width, 100};
    TabCtrl_AdjustRect(tabs_, FALSE, &header);
    const int tabsHeight = header.top;
    const int itemHeight = static_cast<int>(SendMessageW(trail_, LB_GETITEMHEIGHT, 0, 0));
    // Sixteen rows plus the sunken edge above and below: rows of 13 pixels and an edge of 2 give
    // 16 * 13 + 2 * 2 = 212. A hidden pane counts as 0, so the view grows into its place.
    const int trailHeight = trailShown_ ? kTrailRows * itemHeight + 2 * GetSystemMetrics(SM_CYEDGE) : 0;
    const int viewTop = toolbarHeight + tabsHeight;
    const int trailTop = client.bottom - statusHeight - trailHeight;
    MoveWindow(tabs_, 0, toolbarHeight, width, tabsHeight, TRUE);
    MoveWindow(view(), 0, viewTop, width, std::max(0, trailTop - viewTop), TRUE);
    MoveWindow(trail_, 0, trailTop, width, trailHeight, TRUE);
    ShowWindow(trail_, trailShown_ ? SW_SHOW : SW_HIDE);
}

// Gives the notice just the width it needs, up to half the bar. In a bar 900 wide, a text of 200
// pixels takes 216, so the parts end at 534 and 750 and the last runs to the right edge, which is
// what -1 means. Without a notice the middle part has no width.
void EditorWindow::LayOutStatusParts() {
    RECT client;
    GetClientRect(status_, &client);
    int noticeWidth = 0;
    if (!notice_.empty()) {
        noticeWidth = std::min<int>(TextWidth(status_, uiFont_, notice_) + 16, client.right / 2);
    }
    const int caretLeft = std::max(0, static_cast<int>(client.right) - kCaretPartWidth);
    int edges[3] = {std::max(0, caretLeft - noticeWidth), caretLeft, -1};
    SendMessageW(status_, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
}

LRESULT CALLBACK EditorWindow::FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
    LRESULT result = 0;
    if (reinterpret_cast<EditorWindow*>(self)->HandleFrame(message, wParam, lParam, &result)) return result;
    return DefSubclassProc(window, message, wParam, lParam);
}

bool EditorWindow::HandleFrame(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
        // Menu items, the toolbar button and the shortcuts all arrive here, with the command in
        // the low word.
        case WM_COMMAND:
            OnCommand(LOWORD(wParam));
            return true;
        case WM_NOTIFY:
            return OnNotify(reinterpret_cast<const NMHDR*>(lParam), result);
        case WM_SIZE:
            Layout();
            return true;
        case WM_SETFOCUS:
            SetFocus(view());
            return true;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) CheckDeleted();
            // Noted but not claimed: the frame's own procedure still has to handle the activation.
            // The same holds for WM_INITMENUPOPUP below.
            return false;
        case WM_INITMENUPOPUP:
            // The state is fetched just before a menu opens, so its items are current when seen.
            RefreshCommandState();
            return false;
        case WM_MENUSELECT: {
            // Windows reports a closed menu with all flag bits set and no menu handle; the parts
            // of the status bar then come back.
            const bool closed = HIWORD(wParam) == 0xFFFF && lParam == 0;
            ShowHint(false);
            if (!closed) {
                SendMessageW(status_, SB_SIMPLE, TRUE, 0);
                // For an item that opens a submenu the low word is a position and not a command,
                // and could equal the plug-in's id by chance.
                const bool ours = LOWORD(wParam) == kCommandPlugIn && !(HIWORD(wParam) & MF_POPUP);
                SendMessageW(status_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(ours ? statusHint_.c_str() : L""));
            }
            return true;
        }
        case WM_CLOSE:
            // Claimed, because the default handling would destroy the window; that is left to the
            // destructor.
            Close();
            return true;
        default:
            return false;
    }
}

void EditorWindow::OnCommand(int id) {
    switch (id) {
        case kCommandNew: NewDocument(); break;
        case kCommandOpen: ChooseAndOpen(); break;
        case kCommandClose: CloseActiveDocument(); break;
        case kCommandExit: Close(); break;
        case kCommandToggleTrail: ToggleTrail(); break;
        case kCommandToggleLargeButtons: ToggleLargeButtons(); break;
        case kCommandPlugIn: RunPlugInCommand(); break;
        case kCommandProperties: ShowProperties(); break;
        case kCommandUninstall: Uninstall(); break;
        case kCommandNextTab: StepTab(1); break;
        case kCommandPreviousTab: StepTab(-1); break;
        default: break;
    }
}

bool EditorWindow::OnNotify(const NMHDR* header, LRESULT* result) {
    if (header->hwndFrom == tabs_ && header->code == TCN_SELCHANGE) {
        const int selected = TabCtrl_GetCurSel(tabs_);
        // Tab positions serve directly as document indexes, so tabs and documents must be kept in
        // the same order.
        if (selected >= 0) ActivateDocument(static_cast<std::size_t>(selected));
        return true;
    }
    // This comes from the toolbar's tooltip window, so it is told by its code and command and not
    // by the sender. The tooltip is given a pointer into statusHint_, which must therefore stay
    // alive and unchanged while the text is being fetched.
    if (header->code == TTN_GETDISPINFOW && header->idFrom == static_cast<UINT_PTR>(kCommandPlugIn)) {
        NMTTDISPINFOW* info = const_cast<NMTTDISPINFOW*>(reinterpret_cast<const NMTTDISPINFOW*>(header));
        info->lpszText = const_cast<wchar_t*>(statusHint_.c_str());
        *result = 0;
        return true;
    }
    // A result of 0 lets the highlight change; anything else would hold it back. HICF_LEAVING
    // means the pointer has left the buttons, so the hint goes.
    if (header->hwndFrom == toolbar_.window() && header->code == TBN_HOTITEMCHANGE) {
        const NMTBHOTITEM* hot = reinterpret_cast<const NMTBHOTITEM*>(header);
        ShowHint(hot->idNew == kCommandPlugIn && !(hot->dwFlags & HICF_LEAVING));
        *result = 0;
        return true;
    }
    return false;
}

// Simple mode covers the parts with one text and leaves their contents as they are, so turning it
// off brings caret position and notice back without setting them again.
void EditorWindow::ShowHint(bool show) {
    SendMessageW(status_, SB_SIMPLE, show ? TRUE : FALSE, 0);
    if (show) SendMessageW(status_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(statusHint_.c_str()));
}

void EditorWindow::SetStatusText(int part, const std::wstring& text) {
    SendMessageW(status_, SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.c_str()));
}

void EditorWindow::Notice(const std::wstring& text) {
    // Stored before the layout, since LayOutStatusParts measures notice_ to size its part.
    notice_ = text;
    if (!status_) return;
    LayOutStatusParts();
    SetStatusText(kNoticePart, text);
    // During a plug-in command the notice also joins the trail, where later notices do not replace
    // it.
    if (commandRunning_) AddTrail(text);
}

void EditorWindow::AddTrail(const std::wstring& text) {
    // Wide enough to scroll to the end of the longest text.
    const int width = TextWidth(trail_, uiFont_, text) + 8;
    // A list box does not work out its horizontal range from its items, so it is set here; it
    // grows for a longer text and does not shrink.
    if (width > SendMessageW(trail_, LB_GETHORIZONTALEXTENT, 0, 0)) {
        SendMessageW(trail_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width), 0);
    }
    const LRESULT index = SendMessageW(trail_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // Making the new row the top one scrolls the list down as far as it goes, which keeps the
    // latest entry in sight.
    SendMessageW(trail_, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    // Paints at once, without waiting for the message loop, which may not run again until the
    // command is done.
    UpdateWindow(trail_);
}

void EditorWindow::ToggleTrail() {
    trailShown_ = !trailShown_;
    CheckMenuItem(menu_, kCommandToggleTrail, trailShown_ ? MF_CHECKED : MF_UNCHECKED);
    Layout();
}

// The picture is loaded again for the other size, and Layout runs last because the toolbar's
// height may have changed with it.
void EditorWindow::ToggleLargeButtons() {
    options_.toolbarSize = options_.toolbarSize == kLargeButton ? kSmallButton : kLargeButton;
    CheckMenuItem(menu_, kCommandToggleLargeButtons, options_.toolbarSize == kLargeButton ? MF_CHECKED : MF_UNCHECKED);
    LoadToolbarPicture();
    RefreshCommandState();
    Layout();
}

// For the message loop, before a message is dispatched: true means it was used up as a shortcut
// and must not be handled again. Messages for windows outside the frame are left alone, so a
// dialog keeps its own keys.
bool EditorWindow::TranslateShortcut(MSG* msg) {
    if (closed_ || !shortcuts_) return false;
    if (msg->hwnd != frame_ && !IsChild(frame_, msg->hwnd)) return false;
    return TranslateAcceleratorW(frame_, shortcuts_, msg) != 0;
}

void EditorWindow::Close() {
    if (closed_ || !frame_) return;
    closed_ = true;
    if (plugInActive_) standIn_.FrameClosed(*standInFrame_);
    plugInActive_ = false;
    standIn_.Stop();
    plugInLoaded_ = false;
    if (closedHandler_) closedHandler_();
}

}  // namespace kardo_editor

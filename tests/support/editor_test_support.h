// Shared pieces of the tests of kardo-editor's window: an editor with the
// real KARDO.dll, shown on the test's display and driven with real input
// (SendInput keys and clicks, kardo-editor/input.h), waits that end in a timeout, and readers of
// what the user sees (status bar, trail, tabs, menu).
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kardo-editor/input.h"
#include "kardo-editor/window.h"
#include "plugin_test_support.h"
#include "stand_in/code_page.h"

namespace editor_test {

constexpr DWORD kWaitMs = 10000;
constexpr DWORD kSettleMs = 150;

using kardo_editor::Click;
using kardo_editor::MovePointerTo;
using kardo_editor::PressKeys;

inline bool PumpUntil(kardo_editor::EditorWindow& window, const std::function<bool()>& done,
                      DWORD timeoutMs = kWaitMs) {
    return kardo_editor::PumpUntil(window, done, timeoutMs);
}
using kardo_editor::Pump;

inline POINT CentreOf(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// Code page 932 bytes as the window shows them.
inline std::wstring Shown(const std::string& bytes) { return standin::FromCodePage932(bytes); }

inline std::wstring StatusText(HWND status, int part) {
    const LRESULT length = LOWORD(SendMessageW(status, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(status, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

inline std::vector<std::wstring> TrailTexts(HWND trail) {
    std::vector<std::wstring> texts;
    const LRESULT count = SendMessageW(trail, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(trail, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        SendMessageW(trail, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
        text.resize(text.size() - 1);
        texts.push_back(text);
    }
    return texts;
}

inline std::wstring TabText(HWND tabs, int index) {
    wchar_t text[MAX_PATH] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
}

inline std::wstring MenuText(HMENU menu, UINT id) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, id, text, 256, MF_BYCOMMAND);
    return text;
}

inline bool MenuItemGreyed(HMENU menu, UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

// What the editor answers the plug-in's requests, asked as the plug-in asks.
inline std::string QueryDocumentPath(HWND view) {
    char path[MAX_PATH] = {};
    const WPARAM request = MAKEWPARAM(editor::kDocumentPathRequest, editor::kDocumentPathSelector + 1);
    SendMessageA(view, editor::kMsgQueryDocumentPath, request, reinterpret_cast<LPARAM>(path));
    return path;
}

inline LONG QueryCaretLine(HWND view) {
    POINT caret = {-1, -1};
    SendMessageA(view, editor::kMsgQueryCaretPosition, 0, reinterpret_cast<LPARAM>(&caret));
    return caret.y;
}

inline std::string FullPath(const std::string& path) {
    char full[MAX_PATH] = {};
    GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return full;
}

// Menus run their own message loop inside the test's: a menu that stays
// open is closed after the timeout, and the test fails instead of hanging.
class MenuWatchdog {
public:
    MenuWatchdog() { timer_ = SetTimer(nullptr, 0, kWaitMs, Expired); }
    ~MenuWatchdog() { KillTimer(nullptr, timer_); }
    MenuWatchdog(const MenuWatchdog&) = delete;
    MenuWatchdog& operator=(const MenuWatchdog&) = delete;

private:
    static void CALLBACK Expired(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        if (EndMenu()) ADD_FAILURE() << "a menu stayed open";
    }
    UINT_PTR timer_;
};

// An editor with the real plug-in in front on the display, on the
// settings' defaults. Message boxes get their default button unless a test
// sets another answer; every other dialog goes to the test's handler and is
// cancelled after the timeout.
class EditorTest : public testing::Test {
protected:
    void SetUp() override {
        plugin_test::DeleteSettingsKey();
        folder.reset(new plugin_test::TempFolder("kardo_editor_test"));
        kardo_editor::EditorOptions options;
        options.dialogsForUser = false;
        ModifyOptions(&options);
        window.reset(new kardo_editor::EditorWindow(options));
        std::wstring problem;
        ASSERT_TRUE(window->Start(&problem)) << std::string(problem.begin(), problem.end());
        window->standIn().SetDialogTimeout(kWaitMs);
        SetWindowPos(window->frame(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
        // The pointer away from the window: no hover of an earlier test.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        BringToFront();
    }
    void TearDown() override {
        window.reset();
        folder.reset();
        plugin_test::DeleteSettingsKey();
    }
    virtual void ModifyOptions(kardo_editor::EditorOptions*) {}

    // Keys go to the window in front: make sure it is this one.
    void BringToFront() {
        SetForegroundWindow(window->frame());
        SetFocus(window->view());
        ASSERT_TRUE(PumpUntil(*window, [&] { return GetForegroundWindow() == window->frame(); }))
            << "the editor did not come to the front";
        Pump(*window, kSettleMs);
    }

    // Keys, then the messages they make, handled.
    void Type(std::initializer_list<WORD> keys) {
        PressKeys(keys);
        Pump(*window, kSettleMs);
    }

    // Keys through a menu (Alt+P, then U): all are queued before the menu's
    // own loop starts, which reads them.
    void ChooseFromMenu(WORD menuKey, WORD itemKey) {
        MenuWatchdog watchdog;
        PressKeys({VK_MENU, menuKey});
        PressKeys({itemKey});
        Pump(*window, kSettleMs);
    }

    void ClickAt(HWND target, POINT point) {
        Click(target, point);
        Pump(*window, kSettleMs);
    }

    bool WaitFor(const std::function<bool()>& done) { return PumpUntil(*window, done); }

    std::unique_ptr<plugin_test::TempFolder> folder;
    std::unique_ptr<kardo_editor::EditorWindow> window;
};

}  // namespace editor_test

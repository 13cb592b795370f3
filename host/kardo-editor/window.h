// kardo-editor's main window: a small real editor on the stand-in editor.
// Its frame and view are the stand-in's frame windows, so the stand-in
// answers the plug-in's requests from the active tab's document; the window adds a
// menu, the plug-in's toolbar button, tabs, a status bar and a trail pane
// that keeps every status text of the last run of the command.
//
// The window's code is in three files: window.cpp (building, layout,
// messages), tabs.cpp (documents and tabs) and plug_in.cpp (the plug-in's
// command, state and requests).
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kardo-editor/document.h"
#include "kardo-editor/toolbar.h"
#include "kardo-editor/view.h"
#include "stand_in/stand_in_editor.h"

namespace kardo_editor {

struct EditorOptions {
    std::string plugInPath;  // empty: KARDO.dll beside the executable
    int toolbarSize = kLargeButton;
    ToolbarColours toolbarColours = ToolbarColours::Screen;
    // A person's editor leaves dialogs and message boxes to the user; a
    // test's has the stand-in editor answer them.
    bool dialogsForUser = true;
};

// The status bar's parts.
enum StatusPart : int { kStatusTextPart = 0, kNoticePart = 1, kCaretPart = 2 };

class EditorWindow {
public:
    explicit EditorWindow(EditorOptions options);
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // Loads the plug-in, builds and shows the window with one untitled tab.
    bool Start(std::wstring* problem);
    // Called once the user has closed the window.
    void SetClosedHandler(std::function<void()> handler) { closedHandler_ = std::move(handler); }
    // The keyboard shortcuts, for the message loop: true when msg was one.
    bool TranslateShortcut(MSG* msg);

    // Opens a file (a path as the plug-in gives it: code page 932, relative
    // to the current directory or full) in a new tab, or activates its tab;
    // the caret goes to line 1. False, with a notice, when it cannot be read.
    bool OpenDocument(const std::string& path);

    HWND frame() const { return frame_; }
    HWND view() const { return view_.window(); }
    HWND toolbar() const { return toolbar_.window(); }
    HWND tabs() const { return tabs_; }
    HWND statusBar() const { return status_; }
    HWND trail() const { return trail_; }
    HMENU menu() const { return menu_; }
    const TextView& textView() const { return view_; }
    const ToolbarPicture& toolbarPicture() const { return toolbar_.picture(); }
    HIMAGELIST toolbarImages() const { return toolbar_.images(); }
    standin::StandInEditor& standIn() { return standIn_; }
    std::size_t documentCount() const { return documents_.size(); }
    const Document& activeDocument() const { return *documents_[active_]; }
    bool commandEnabled() const { return commandEnabled_; }

private:
    static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
    bool HandleFrame(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    void OnCommand(int id);
    bool OnNotify(const NMHDR* header, LRESULT* result);
    void BuildMenu();
    void BuildShortcuts();
    void BuildChildren();
    void Layout();
    void LayOutStatusParts();
    void Close();
    void SetStatusText(int part, const std::wstring& text);
    void ShowHint(bool show);
    void Notice(const std::wstring& text);
    void AddTrail(const std::wstring& text);
    void ToggleTrail();
    void ToggleLargeButtons();
    void LoadToolbarPicture();

    // tabs.cpp
    void ChooseAndOpen();
    void NewDocument();
    void CloseActiveDocument();
    void AddDocument(std::unique_ptr<Document> document);
    void ActivateDocument(std::size_t index);
    void StepTab(int direction);
    void CheckDeleted();
    void CaretMoved();
    void UpdateCaretStatus();
    void UpdateTitle();
    int FindDocument(const std::string& fullPath) const;

    // plug_in.cpp
    bool LoadPlugIn(std::wstring* problem);
    void OnRequest(const standin::Request& record);
    void RefreshCommandState();
    void RunPlugInCommand();
    void ShowProperties();
    void Uninstall();
    void SendCommandRefresh();

    EditorOptions options_;
    standin::StandInEditor standIn_;
    standin::StandInFrame* standInFrame_ = nullptr;
    bool plugInActive_ = false;  // created, with a registered frame
    bool plugInLoaded_ = false;
    bool commandEnabled_ = false;
    bool commandRunning_ = false;
    bool closed_ = false;
    std::wstring menuText_;
    std::wstring statusHint_;

    HWND frame_ = nullptr;
    HMENU menu_ = nullptr;
    HACCEL shortcuts_ = nullptr;
    HWND tabs_ = nullptr;
    HWND status_ = nullptr;
    HWND trail_ = nullptr;
    HFONT uiFont_ = nullptr;
    bool trailShown_ = true;
    std::wstring notice_;
    PlugInToolbar toolbar_;
    TextView view_;
    std::vector<std::unique_ptr<Document>> documents_;
    std::size_t active_ = 0;
    std::function<void()> closedHandler_;
};

}  // namespace kardo_editor

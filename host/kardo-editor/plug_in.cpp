// The plug-in in the editor window: loading it, its texts, its command's
// state, the command, its requests through PlugInProc, and what it asks
// of the editor.
#include "kardo-editor/ids.h"
#include "stand_in/code_page.h"
#include "kardo-editor/window.h"

namespace kardo_editor {

namespace {

constexpr int kStringCapacity = 256;
constexpr std::uint16_t kPlugInCommandId = kCommandPlugIn;

std::wstring PlugInString(HMODULE module, UINT id) {
    wchar_t text[kStringCapacity] = {};
    LoadStringW(module, id, text, kStringCapacity);
    return text;
}

}  // namespace

bool EditorWindow::LoadPlugIn(std::wstring* problem) {
    const std::string path = options_.plugInPath.empty() ? standin::PlugInPathBesideExecutable() : options_.plugInPath;
    std::string error;
    if (!standIn_.LoadPlugIn(path, &error)) {
        *problem = standin::FromCodePage932(error);
        return false;
    }
    plugInLoaded_ = true;
    const standin::PlugInExports& plugIn = standIn_.plugIn();
    menuText_ = PlugInString(standIn_.plugInModule(), plugIn.GetMenuTextID());
    statusHint_ = PlugInString(standIn_.plugInModule(), plugIn.GetStatusMessageID());
    standIn_.SetRecordObserver([this](const standin::Request& record) { OnRequest(record); });
    standInFrame_ = &standIn_.Start(kPlugInCommandId);
    plugInActive_ = true;
    return true;
}

void EditorWindow::OnRequest(const standin::Request& record) {
    switch (record.kind) {
        case standin::Request::Kind::StatusText: {
            const std::wstring text = standin::FromCodePage932(record.text);
            SetStatusText(kStatusTextPart, text);
            AddTrail(text);
            UpdateWindow(status_);
            break;
        }
        case standin::Request::Kind::OpenFile:
            AddTrail(L"open: " + standin::FromCodePage932(record.text));
            OpenDocument(record.text);
            break;
        case standin::Request::Kind::CommandUpdate:
            RefreshCommandState();
            break;
        default:
            break;
    }
}

void EditorWindow::RefreshCommandState() {
    BOOL unused = FALSE;
    commandEnabled_ = plugInLoaded_ && standIn_.plugIn().QueryStatus(standInFrame_->view(), &unused) != FALSE;
    EnableMenuItem(menu_, kCommandPlugIn, MF_BYCOMMAND | (commandEnabled_ ? MF_ENABLED : MF_GRAYED));
    const UINT requests = MF_BYCOMMAND | (plugInActive_ ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu_, kCommandProperties, requests);
    EnableMenuItem(menu_, kCommandUninstall, requests);
    toolbar_.SetEnabled(commandEnabled_);
}

void EditorWindow::SendCommandRefresh() {
    if (plugInActive_) standIn_.plugIn().OnEvents(standInFrame_->view(), editor::kCommandRefreshEvent, 0);
}

void EditorWindow::RunPlugInCommand() {
    RefreshCommandState();
    if (!commandEnabled_) return;
    // The run's texts, not the button's hint, are what the user wants now.
    ShowHint(false);
    SendMessageW(trail_, LB_RESETCONTENT, 0, 0);
    Notice(std::wstring());
    standIn_.ClearRecords();
    commandRunning_ = true;
    standIn_.RunCommand(*standInFrame_);
    commandRunning_ = false;
    SetFocus(view());
}

void EditorWindow::ShowProperties() {
    if (plugInActive_) standIn_.plugIn().PlugInProc(standInFrame_->view(), editor::kPropertiesRequest, 0, 0);
}

void EditorWindow::Uninstall() {
    if (!plugInActive_) return;
    if (!standIn_.plugIn().PlugInProc(standInFrame_->view(), editor::kUninstallRequest, 0, 0)) return;
    // Confirmed: the plug-in has deleted its settings, and the editor lets
    // it go as it does at its own end. It stays loaded, so its toolbar
    // picture and QueryStatus can still be asked.
    standIn_.FrameClosed(*standInFrame_);
    standIn_.PlugInClosed(*standInFrame_);
    plugInActive_ = false;
    RefreshCommandState();
    Notice(menuText_ + L" is uninstalled: its settings are deleted, its command is off");
}

}  // namespace kardo_editor

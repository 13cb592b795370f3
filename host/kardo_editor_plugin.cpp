// The plug-in in the editor window: loading it, its texts, its command's
// state, the command, its requests through PlugInProc, and what it asks
// of the host.
#include "kardo_editor_ids.h"
#include "kardo_editor_text.h"
#include "kardo_editor_window.h"

namespace kardo_editor {

namespace {

constexpr int kStringCapacity = 256;
constexpr std::uint16_t kPluginCommandId = kCommandPlugin;

std::wstring PluginString(HMODULE module, UINT id) {
    wchar_t text[kStringCapacity] = {};
    LoadStringW(module, id, text, kStringCapacity);
    return text;
}

}  // namespace

bool EditorWindow::LoadPlugin(std::wstring* problem) {
    const std::string path = options_.pluginPath.empty() ? standin::PluginPathBesideExecutable() : options_.pluginPath;
    std::string error;
    if (!host_.LoadPlugin(path, &error)) {
        *problem = FromCodePage932(error);
        return false;
    }
    pluginLoaded_ = true;
    const standin::PluginExports& plugin = host_.plugin();
    menuText_ = PluginString(host_.pluginModule(), plugin.GetMenuTextID());
    statusHint_ = PluginString(host_.pluginModule(), plugin.GetStatusMessageID());
    host_.SetRecordObserver([this](const standin::HostRecord& record) { OnHostRecord(record); });
    editor_ = &host_.Start(kPluginCommandId);
    pluginActive_ = true;
    return true;
}

void EditorWindow::OnHostRecord(const standin::HostRecord& record) {
    switch (record.kind) {
        case standin::HostRecord::Kind::StatusText: {
            const std::wstring text = FromCodePage932(record.text);
            SetStatusText(kStatusTextPart, text);
            AddTrail(text);
            UpdateWindow(status_);
            break;
        }
        case standin::HostRecord::Kind::OpenFile:
            AddTrail(L"open: " + FromCodePage932(record.text));
            OpenDocument(record.text);
            break;
        case standin::HostRecord::Kind::CommandUpdate:
            RefreshCommandState();
            break;
        default:
            break;
    }
}

void EditorWindow::RefreshCommandState() {
    BOOL unused = FALSE;
    commandEnabled_ = pluginLoaded_ && host_.plugin().QueryStatus(editor_->view(), &unused) != FALSE;
    EnableMenuItem(menu_, kCommandPlugin, MF_BYCOMMAND | (commandEnabled_ ? MF_ENABLED : MF_GRAYED));
    const UINT requests = MF_BYCOMMAND | (pluginActive_ ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu_, kCommandProperties, requests);
    EnableMenuItem(menu_, kCommandUninstall, requests);
    toolbar_.SetEnabled(commandEnabled_);
}

void EditorWindow::SendCommandRefresh() {
    if (pluginActive_) host_.plugin().OnEvents(editor_->view(), editor::kCommandRefreshEvent, 0);
}

void EditorWindow::RunPluginCommand() {
    RefreshCommandState();
    if (!commandEnabled_) return;
    // The run's texts, not the button's hint, are what the user wants now.
    ShowHint(false);
    SendMessageW(trail_, LB_RESETCONTENT, 0, 0);
    Notice(std::wstring());
    host_.ClearRecords();
    commandRunning_ = true;
    host_.RunCommand(*editor_);
    commandRunning_ = false;
    SetFocus(view());
}

void EditorWindow::ShowProperties() {
    if (pluginActive_) host_.plugin().PlugInProc(editor_->view(), editor::kPropertiesRequest, 0, 0);
}

void EditorWindow::Uninstall() {
    if (!pluginActive_) return;
    if (!host_.plugin().PlugInProc(editor_->view(), editor::kUninstallRequest, 0, 0)) return;
    // Confirmed: the plug-in has deleted its settings, and the editor lets
    // it go as it does at its own end. It stays loaded, so its toolbar
    // picture and QueryStatus can still be asked.
    host_.FrameClosed(*editor_);
    host_.PlugInClosed(*editor_);
    pluginActive_ = false;
    RefreshCommandState();
    Notice(menuText_ + L" is uninstalled: its settings are deleted, its command is off");
}

}  // namespace kardo_editor

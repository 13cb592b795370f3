// The editor's command and control ids, and its keyboard shortcuts.
#pragma once

namespace kardo_editor {

enum CommandId : int {
    kCommandNew = 101,
    kCommandOpen,
    kCommandClose,
    kCommandExit,
    kCommandToggleTrail = 201,
    kCommandToggleLargeButtons,
    kCommandPlugin = 301,  // the plug-in's command
    kCommandProperties,
    kCommandUninstall,
    kCommandNextTab = 401,
    kCommandPreviousTab,
};

enum ControlId : int {
    kToolbarId = 1,
    kTabsId,
    kStatusBarId,
    kTrailId,
};

// The plug-in's command runs on Ctrl+Shift+O, beside Ctrl+O for Open.
constexpr wchar_t kPluginShortcutText[] = L"Ctrl+Shift+O";

}  // namespace kardo_editor

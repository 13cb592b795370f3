// The editor's command and control ids. Its keyboard shortcuts are the
// window's table (window.cpp), which also writes them on the menu.
#pragma once

namespace kardo_editor {

enum CommandId : int {
    kCommandNew = 101,
    kCommandOpen,
    kCommandClose,
    kCommandExit,
    kCommandToggleTrail = 201,
    kCommandToggleLargeButtons,
    kCommandPlugIn = 301,  // the plug-in's command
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

}  // namespace kardo_editor

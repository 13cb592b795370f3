/*
 * Forwards the host's calls on one frame to the command, opener and query functions, keeping no
 * state of its own here.
 */
#include "my_frame.h"

#include "editor_interface/host_editor.h"
#include "opener/command.h"
#include "plugin_module.h"
#include "plugin_queries.h"
#include "settings/settings_store.h"

CMyFrame::CMyFrame() { LoadSearchSettings(); }

void CMyFrame::OnEvents(HWND window, std::uint32_t event, LPARAM /*parameter*/) {
    if (event & kCommandRefreshEvent) NotifyCommandUpdate(window, GetCommandId());
}

// Leaves checked as the caller set it.
BOOL CMyFrame::QueryStatus(HWND /*window*/, LPBOOL /*checked*/) { return TRUE; }

void CMyFrame::ExecuteCommand(HWND window) { OpenReferencedFile(window); }

LRESULT CMyFrame::PlugInProc(HWND window, std::uint32_t code, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return AnswerFramePlugInQuery(window, code);
}

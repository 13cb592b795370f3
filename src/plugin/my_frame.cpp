#include "my_frame.h"

#include "../settings/settings_store.h"
#include "host_editor.h"
#include "plugin_module.h"

CMyFrame::CMyFrame() { LoadSearchSettings(); }

void CMyFrame::OnEvents(HWND window, std::uint32_t event, LPARAM /*parameter*/) {
    if (event & kCommandRefreshEvent) NotifyCommandUpdate(window, GetCommandId());
}

BOOL CMyFrame::QueryStatus(HWND /*window*/, LPBOOL /*checked*/) { return TRUE; }

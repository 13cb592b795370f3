#include "properties_dialog.h"

#include <objbase.h>
#include <shlobj.h>

#include "core/bounded_string.h"
#include "core/settings_table.h"
#include "resources/resource.h"
#include "settings_store.h"
#include "win32/module_instance.h"

namespace {

// "フォルダを選択してください" in code page 932.
constexpr char kBrowseTitle[] =
    "\x83\x74\x83\x48\x83\x8B\x83\x5F\x82\xF0\x91\x49\x91\xF0\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2";

// The shell's allocator, released on every way out.
class ShellAllocator {
public:
    ShellAllocator() {
        if (FAILED(SHGetMalloc(&malloc_))) malloc_ = nullptr;
    }
    ~ShellAllocator() {
        if (malloc_) malloc_->Release();
    }
    ShellAllocator(const ShellAllocator&) = delete;
    ShellAllocator& operator=(const ShellAllocator&) = delete;
    IMalloc* get() const { return malloc_; }

private:
    IMalloc* malloc_ = nullptr;
};

// The folder browser needs COM on this thread. The editor normally has it;
// the apartment is joined for the browse and left again.
class ComApartment {
public:
    ComApartment() : joined_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (joined_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool joined_;
};

}  // namespace

int DirectoryEditId(int r) { return r == 1 ? IDC_DIRECTORY_1 : IDC_DIRECTORY_BASE + r; }

int ExtensionEditId(int e) { return IDC_EXTENSION_BASE + e; }

int SettingEditId(int row) {
    return row < kDirectoryCount ? DirectoryEditId(row + 1) : ExtensionEditId(row - kDirectoryCount + 1);
}

BOOL ShowPropertiesDialog(HWND window) {
    DialogBoxParamA(GetInstanceHandle(), MAKEINTRESOURCEA(IDD_PROPERTIES), window, PropertiesDialogProc, 0);
    return TRUE;
}

// The handlers use nothing of a frame: they act on SearchSettings, the
// registry and the dialog alone, so they run the same with or without one.
INT_PTR CALLBACK PropertiesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
        case WM_INITDIALOG:
            return InitPropertiesDialog(dialog);
        case WM_COMMAND:
            HandlePropertiesCommand(dialog, LOWORD(wParam));
            return FALSE;
        default:
            return FALSE;
    }
}

BOOL InitPropertiesDialog(HWND dialog) {
    if (!LoadSearchSettings()) return TRUE;
    for (std::size_t row = 0; row < kSettingCount; ++row) {
        SetDlgItemTextA(dialog, SettingEditId(static_cast<int>(row)), SettingEntry(SearchSettings, row));
    }
    return TRUE;  // the focus goes to the first tab stop, OK
}

void HandlePropertiesCommand(HWND dialog, int controlId) {
    if (controlId == IDOK) {
        {
            ScopedRegistryKey key(OpenSettingsKey());
            for (std::size_t row = 0; row < kSettingCount; ++row) {
                const SettingRow& setting = kSettingRows[row];
                char* entry = SettingEntry(SearchSettings, row);
                // Cut to the entry's capacity, as the user typed it otherwise.
                GetDlgItemTextA(dialog, SettingEditId(static_cast<int>(row)), entry,
                                static_cast<int>(setting.capacity));
                WriteSetting(key.get(), setting.valueName, entry);
            }
        }
        EndDialog(dialog, IDOK);
    } else if (controlId == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    } else if (controlId > IDC_BROWSE_BASE && controlId <= IDC_BROWSE_BASE + kDirectoryCount) {
        BrowseForDirectory(dialog, controlId - IDC_BROWSE_BASE);
    }
}

void BrowseForDirectory(HWND dialog, int r) {
    ComApartment apartment;
    ShellAllocator g_pMalloc;  // a local guard of the shell's allocator, not a global
    if (!g_pMalloc.get()) return;

    char szTmp[kPathCapacity] = {};
    BROWSEINFOA bi = {};
    bi.hwndOwner = nullptr;  // the properties dialog stays enabled meanwhile
    bi.pidlRoot = nullptr;   // from the desktop
    bi.pszDisplayName = szTmp;
    bi.lpszTitle = kBrowseTitle;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = nullptr;
    bi.lParam = 0;
    bi.iImage = 0;

    LPITEMIDLIST list = SHBrowseForFolderA(&bi);
    if (!list) return;
    if (SHGetPathFromIDListA(list, szTmp)) {
        CopyBounded(SearchSettings.Directory(r), DirectoryCapacity(r), szTmp);
        SetWindowTextA(GetDlgItem(dialog, DirectoryEditId(r)), szTmp);
    }
    g_pMalloc.get()->Free(list);
}

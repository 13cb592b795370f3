// The properties dialog: the twenty search directories and five extensions,
// with a folder browser for each directory.
#pragma once
#include <windows.h>

// The dialog's control of row r (1 to 20) and of extension e (1 to 5).
int DirectoryEditId(int r);
int ExtensionEditId(int e);
// The edit of settings-table row i (0-based): directories, then extensions.
int SettingEditId(int row);

// Runs the dialog modally, owned by window. TRUE however it ends.
BOOL ShowPropertiesDialog(HWND window);
INT_PTR CALLBACK PropertiesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Reloads the settings and shows them; leaves the edits empty when the
// settings key cannot be opened.
BOOL InitPropertiesDialog(HWND dialog);
void HandlePropertiesCommand(HWND dialog, int controlId);
// Lets the user choose a folder for row r: it takes effect in SearchSettings
// at once (cut to the entry) and shows in the edit whole.
void BrowseForDirectory(HWND dialog, int r);

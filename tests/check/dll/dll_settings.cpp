// The settings KARDO.dll loads from the registry after each .reg file:
//   dll_settings FILE.reg...
// For each file: the plug-in's key (and the sibling keys the files write)
// deleted, the file imported with Wine's reg.exe, the properties dialog
// opened through the stand-in editor and its 25 edits read. Prints, per
// file, a line "== NAME" (the file name) and then "ValueName=text" for each
// edit, the text written as kardo-check --print-settings writes an entry:
// code page 932 as UTF-8, a control byte and a byte that is no part of a
// code page 932 character as \xHH. Exit status: 0 done, 2 an error.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "plugin_test_support.h"
#include "stand_in/stand_in_editor.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitError = 2;
constexpr UINT kCodePage = 932;
constexpr DWORD kImportTimeoutMs = 60000;
constexpr DWORD kDialogTimeoutMs = 15000;
constexpr std::size_t kEditTextCapacity = 1024;

// Keys beside the plug-in's that the .reg files write, so that a reader
// that takes a prefix for the key shows.
constexpr const char* kWrittenKeys[] = {plugin_test::kSettingsKey, "Software\\EmSoft\\EmEditorPlugIns\\KARDO2"};

void DeleteWrittenKeys() {
    for (const char* key : kWrittenKeys) RegDeleteTreeA(HKEY_CURRENT_USER, key);
    for (const char* key : kWrittenKeys) RegDeleteKeyA(HKEY_CURRENT_USER, key);
}

bool Import(const std::string& file) {
    std::string command = "reg.exe import \"" + file + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "dll_settings: cannot start %s (error %lu)\n", command.c_str(), GetLastError());
        return false;
    }
    DWORD status = 1;
    if (WaitForSingleObject(process.hProcess, kImportTimeoutMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &status);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (status != 0) std::fprintf(stderr, "dll_settings: %s ended with %lu\n", command.c_str(), status);
    return status == 0;
}

std::string Utf8(const wchar_t* wide, int length) {
    char utf8[16];
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8, sizeof utf8, nullptr, nullptr);
    return std::string(utf8, size > 0 ? static_cast<std::size_t>(size) : 0);
}

// The character of code page 932 at bytes[0..length), or false when these
// bytes are not one.
bool Character(const char* bytes, int length, std::string* utf8) {
    wchar_t wide[2];
    const int count = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, length, wide, 2);
    if (count != 1) return false;
    *utf8 = Utf8(wide, count);
    return true;
}

std::string Escaped(unsigned char byte) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    return hex;
}

// Walks the bytes with Windows' own code page 932, not the checker's.
std::string ShownAsTheChecker(const std::string& bytes) {
    std::string shown;
    std::string character;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x20 || byte == 0x7F) {
            shown += Escaped(byte);
            i += 1;
        } else if (IsDBCSLeadByteEx(kCodePage, byte) && i + 1 < bytes.size() &&
                   Character(&bytes[i], 2, &character)) {
            shown += character;
            i += 2;
        } else if (!IsDBCSLeadByteEx(kCodePage, byte) && Character(&bytes[i], 1, &character)) {
            shown += character;
            i += 1;
        } else {
            shown += Escaped(byte);
            i += 1;
        }
    }
    return shown;
}

std::string EditText(HWND dialog, int id) {
    char text[kEditTextCapacity] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

std::string FileName(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The 25 lines of one file; false when the dialog did not show.
bool PrintDialogSettings(standin::StandInEditor& host, standin::StandInFrame& frame) {
    std::string lines;
    int seen = 0;
    host.SetDialogHandler([&](HWND dialog) {
        char title[64] = {};
        GetWindowTextA(dialog, title, sizeof title);
        if (std::strcmp(title, plugin_test::kPropertiesTitle) == 0) {
            ++seen;
            for (const plugin_test::SettingsDialogRow& row : plugin_test::kSettingsDialogRows) {
                lines += std::string(row.valueName) + "=" + ShownAsTheChecker(EditText(dialog, row.editId)) + "\n";
            }
        }
        EndDialog(dialog, IDCANCEL);
    });
    host.plugIn().PlugInProc(frame.view(), editor::kPropertiesRequest, 0, 0);
    if (seen != 1 || host.dialogTimeouts() != 0) {
        std::fprintf(stderr, "dll_settings: the properties dialog did not show\n");
        return false;
    }
    std::fwrite(lines.data(), 1, lines.size(), stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dll_settings FILE.reg...\n");
        return kExitError;
    }
    // Bytes as they are: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    standin::StandInEditor host;
    std::string error;
    if (!host.LoadPlugIn(standin::PlugInPathBesideExecutable(), &error)) {
        std::fprintf(stderr, "dll_settings: %s\n", error.c_str());
        return kExitError;
    }
    host.SetDialogTimeout(kDialogTimeoutMs);
    standin::StandInFrame& frame = host.Start();
    int status = kExitDone;
    for (int i = 1; i < argc && status == kExitDone; ++i) {
        DeleteWrittenKeys();
        std::printf("== %s\n", FileName(argv[i]).c_str());
        std::fflush(stdout);
        // The dialog loads the settings anew when it starts.
        if (!Import(argv[i]) || !PrintDialogSettings(host, frame)) status = kExitError;
        std::fflush(stdout);
    }
    host.Stop();
    DeleteWrittenKeys();
    return status;
}

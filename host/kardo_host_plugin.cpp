/*
 * Sends requests to the plug-in through PlugInProc and prints the answers with the caller's
 * printer. RunQuery sends the code the options name, while RunProperties and RunUninstall send a
 * fixed one. The dialog's timeout is set before a properties request, and the registry is read
 * after a request to show what it left. Where message boxes are printed, the records are cleared
 * first so that older ones do not appear. The status is 0 even when the plug-in refuses.
 */
#include "kardo_host_plugin.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "core/settings_table.h"
#include "registry_key.h"

using standin::HostRecord;
using standin::StandInEditor;
using standin::StandInHost;

namespace {

// With -1 for the input length the result counts the NUL: "abc" gives 4 and is cut to 3, and a
// length of 1 means empty text.
std::string WideToAnsi(const wchar_t* wide) {
    const int length = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return std::string();
    std::string ansi(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, -1, &ansi[0], length, nullptr, nullptr);
    ansi.resize(static_cast<std::size_t>(length - 1));
    return ansi;
}

// Any failure to open counts as absent, not only a missing key.
bool KeyExists(const std::string& keyPath) {
    standin::ScopedKey key;
    return RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, key.out()) == ERROR_SUCCESS;
}

// The values the settings key holds, in the order of the settings table.
void PrintStoredSettings(const std::string& keyPath, const HostPrinter& print) {
    standin::ScopedKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, key.out()) != ERROR_SUCCESS) {
        print("settings: no key HKCU\\" + keyPath);
        return;
    }
    int stored = 0;
    for (const SettingRow& row : kSettingRows) {
        char data[kLongDirectoryCapacity * 4] = {};
        // The registry may hold a string without its NUL. One byte of the zeroed buffer is held
        // back, so the text ends in any case.
        DWORD size = sizeof data - 1;
        // A value that is missing or does not fit the buffer is skipped and not counted.
        if (RegQueryValueExA(key.get(), row.valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) ==
            ERROR_SUCCESS) {
            print(std::string(row.valueName) + "=" + data);
            ++stored;
        }
    }
    // Reached when the key exists but gave none of the table's values, unlike the missing key
    // above.
    if (stored == 0) print("settings: none stored, the defaults apply");
}

void PrintMessageBoxes(const StandInHost& host, const HostPrinter& print) {
    for (const HostRecord& r : host.RecordsOf(HostRecord::Kind::MessageBox)) {
        print("messagebox: " + r.caption + ": " + r.text);
    }
}

// Without --dialog-timeout the dialog waits for its person as long as a run may.
void PrepareDialog(StandInHost& host, const HostOptions& options) {
    // The default is 600 - 60 = 540 seconds, handed on as 540000 milliseconds.
    const DWORD seconds = options.hasDialogTimeout ? options.dialogTimeoutSeconds
                                                   : static_cast<DWORD>(kMaxDialogTimeoutSeconds);
    host.SetDialogTimeout(seconds * 1000);
}

void PrintDialogEnd(const StandInHost& host, const HostPrinter& print) {
    if (host.dialogTimeouts() > 0) print("dialog: cancelled after the timeout");
}

}  // namespace

bool IsTextQuery(std::uint32_t code) {
    return code == editor::kNameTextQueryA || code == editor::kNameTextQueryW || code == editor::kVersionTextQueryA ||
           code == editor::kVersionTextQueryW;
}

int RunQuery(StandInHost& host, StandInEditor& editor, const HostOptions& options, const std::string& keyPath,
             const HostPrinter& print) {
    const std::uint32_t code = options.queryCode;
    const bool wide = code == editor::kNameTextQueryW || code == editor::kVersionTextQueryW;
    // One unit more than the plug-in may fill, so the text always ends.
    std::vector<wchar_t> buffer(kQueryBufferUnits + 1, L'\0');
    // A given wParam wins, even 0. Otherwise a text query passes the buffer's size, and other
    // requests pass 0.
    WPARAM wParam = options.hasWParam ? options.wParam : 0;
    LPARAM lParam = 0;
    if (IsTextQuery(code)) {
        if (!options.hasWParam) wParam = kQueryBufferUnits;
        // One buffer serves both kinds of text: its 4097 units are 8194 bytes, more than an ANSI
        // query of 4096 bytes needs.
        lParam = reinterpret_cast<LPARAM>(buffer.data());
    }
    if (code == editor::kPropertiesRequest) PrepareDialog(host, options);
    host.ClearRecords();
    const LRESULT result = host.plugin().PlugInProc(editor.view(), code, wParam, lParam);
    PrintMessageBoxes(host, print);
    if (code == editor::kPropertiesRequest) PrintDialogEnd(host, print);

    // Shown as unsigned 32 bits, so an answer of -1 prints as 4294967295.
    std::string line = "result: " + std::to_string(static_cast<std::uint32_t>(result));
    if (code == editor::kMaskColorQuery) {
        char hex[16];
        // A colour reads more easily in hex: 16711935 gets (0xFF00FF) beside it. A COLORREF keeps
        // blue in the high byte and red in the low one.
        std::snprintf(hex, sizeof hex, " (0x%06X)", static_cast<unsigned>(result));
        line += hex;
    }
    print(line);
    if (IsTextQuery(code)) {
        print("text: " + (wide ? WideToAnsi(buffer.data()) : std::string(reinterpret_cast<const char*>(buffer.data()))));
    }
    // Looks at the registry itself, so the line tells what happened to the key and not what the
    // plug-in answered.
    if (code == editor::kUninstallRequest) print(KeyExists(keyPath) ? "key: kept" : "key: removed");
    return 0;
}

int RunProperties(StandInHost& host, StandInEditor& editor, const HostOptions& options, const std::string& keyPath,
                  const HostPrinter& print) {
    PrepareDialog(host, options);
    const LRESULT result = host.plugin().PlugInProc(editor.view(), editor::kPropertiesRequest, 0, 0);
    PrintDialogEnd(host, print);
    print("result: " + std::to_string(static_cast<std::uint32_t>(result)));
    PrintStoredSettings(keyPath, print);
    return 0;
}

// Like RunQuery with the uninstall code, but with both parameters fixed at 0. The options are not
// needed.
int RunUninstall(StandInHost& host, StandInEditor& editor, const HostOptions&, const std::string& keyPath,
                 const HostPrinter& print) {
    host.ClearRecords();
    const LRESULT result = host.plugin().PlugInProc(editor.view(), editor::kUninstallRequest, 0, 0);
    PrintMessageBoxes(host, print);
    print("result: " + std::to_string(static_cast<std::uint32_t>(result)));
    print(KeyExists(keyPath) ? "key: kept" : "key: removed");
    return 0;
}

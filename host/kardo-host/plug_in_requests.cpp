/*
 * Sends single requests to the plug-in through PlugInProc and prints what came back. RunQuery
 * sends a code from the command line, while RunProperties and RunUninstall send one fixed request
 * and then report on the settings key. What the call depends on is prepared before it: the
 * dialog's timeout, and cleared records where message boxes are printed afterwards. The three
 * return 0 whatever the plug-in's result, which is printed instead.
 */
#include "kardo-host/plug_in_requests.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "kardo-host/stored_settings.h"
#include "stand_in/code_page.h"
#include "stand_in/registry_key.h"

using standin::Request;
using standin::StandInFrame;
using standin::StandInEditor;

namespace {

// A character without a code page 932 form prints as the code page's
// default character.
std::string WideTo932(const wchar_t* wide) {
    std::string bytes;
    standin::ToCodePage932(wide, &bytes);
    return bytes;
}

// True only when the key opens for reading; any failure to open it counts as absent.
bool KeyExists(const std::string& keyPath) {
    standin::ScopedKey key;
    return RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, key.out()) == ERROR_SUCCESS;
}

void PrintMessageBoxes(const StandInEditor& standIn, const HostPrinter& print) {
    for (const Request& r : standIn.RecordsOf(Request::Kind::MessageBox)) {
        print("messagebox: " + r.caption + ": " + r.text);
    }
}

// Without --dialog-timeout the dialog waits for its person as long as a run may.
void PrepareDialog(StandInEditor& standIn, const HostOptions& options) {
    const DWORD seconds = options.hasDialogTimeout ? options.dialogTimeoutSeconds
                                                   : static_cast<DWORD>(kMaxDialogTimeoutSeconds);
    standIn.SetDialogTimeout(seconds * 1000);
}

void PrintDialogEnd(const StandInEditor& standIn, const HostPrinter& print) {
    if (standIn.dialogTimeouts() > 0) print("dialog: cancelled after the timeout");
}

}  // namespace

// CheckPlugInRequestOptions uses this too, to limit the capacity given for the same codes.
bool IsTextQuery(std::uint32_t code) {
    return code == editor::kNameTextQueryA || code == editor::kNameTextQueryW || code == editor::kVersionTextQueryA ||
           code == editor::kVersionTextQueryW;
}

int RunQuery(StandInEditor& standIn, StandInFrame& frame, const HostOptions& options, const std::string& keyPath,
             const HostPrinter& print) {
    const std::uint32_t code = options.queryCode;
    // Decides how the buffer is read back: as UTF-16, or as bytes laid in the same storage.
    const bool wide = code == editor::kNameTextQueryW || code == editor::kVersionTextQueryW;
    // One unit more than the plug-in may fill, so the text always ends.
    std::vector<wchar_t> buffer(kQueryBufferUnits + 1, L'\0');
    WPARAM wParam = options.hasWParam ? options.wParam : 0;
    LPARAM lParam = 0;
    // Only a text query gets the buffer's address; other codes get an lParam of 0.
    if (IsTextQuery(code)) {
        if (!options.hasWParam) wParam = kQueryBufferUnits;
        lParam = reinterpret_cast<LPARAM>(buffer.data());
    }
    if (code == editor::kPropertiesRequest) PrepareDialog(standIn, options);
    // Without this, message boxes from before the call would be printed as its own.
    standIn.ClearRecords();
    const LRESULT result = standIn.plugIn().PlugInProc(frame.view(), code, wParam, lParam);
    PrintMessageBoxes(standIn, print);
    if (code == editor::kPropertiesRequest) PrintDialogEnd(standIn, print);

    // The cast makes the result unsigned 32-bit: -1 prints as 4294967295.
    std::string line = "result: " + std::to_string(static_cast<std::uint32_t>(result));
    if (code == editor::kMaskColorQuery) {
        char hex[16];
        // Six digits at least: a result of 255 adds " (0x0000FF)". Even eight digits fit in hex.
        std::snprintf(hex, sizeof hex, " (0x%06X)", static_cast<unsigned>(result));
        line += hex;
    }
    print(line);
    if (IsTextQuery(code)) {
        print("text: " + (wide ? WideTo932(buffer.data()) : std::string(reinterpret_cast<const char*>(buffer.data()))));
    }
    // Looked up after the call, so it shows whether the key outlived the request.
    if (code == editor::kUninstallRequest) print(KeyExists(keyPath) ? "key: kept" : "key: removed");
    return 0;
}

int RunProperties(StandInEditor& standIn, StandInFrame& frame, const HostOptions& options, const std::string& keyPath,
                  const HostPrinter& print) {
    PrepareDialog(standIn, options);
    const LRESULT result = standIn.plugIn().PlugInProc(frame.view(), editor::kPropertiesRequest, 0, 0);
    PrintDialogEnd(standIn, print);
    print("result: " + std::to_string(static_cast<std::uint32_t>(result)));
    // Read once the call has returned, so the listing shows the key as the dialog left it.
    PrintStoredSettings(keyPath, print);
    return 0;
}

int RunUninstall(StandInEditor& standIn, StandInFrame& frame, const HostOptions&, const std::string& keyPath,
                 const HostPrinter& print) {
    standIn.ClearRecords();
    const LRESULT result = standIn.plugIn().PlugInProc(frame.view(), editor::kUninstallRequest, 0, 0);
    PrintMessageBoxes(standIn, print);
    print("result: " + std::to_string(static_cast<std::uint32_t>(result)));
    print(KeyExists(keyPath) ? "key: kept" : "key: removed");
    return 0;
}

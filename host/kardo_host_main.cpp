// kardo-host: runs KARDO.dll in the stand-in editor and prints, in UTF-8,
// what the editor received from it. scripts/kardo-host runs it under Wine.
// Exit status: 0 done; 1 some reference line was not resolved; 2 error.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/reference.h"
#include "core/status_texts.h"
#include "kardo_host_options.h"
#include "kardo_host_plugin.h"
#include "registry_key.h"
#include "stand_in_host.h"

using standin::HostRecord;
using standin::StandInEditor;
using standin::StandInHost;

namespace {

constexpr int kExitDone = 0;
constexpr int kExitUnresolved = 1;
constexpr int kExitError = 2;
constexpr char kNotOpened[] = "-";

// Text of the ANSI code page (932 here) as UTF-16.
std::wstring AnsiToWide(const std::string& ansi) {
    // The length is passed explicitly, so no terminating NUL is counted or stored, and empty text
    // gives length 0 and an empty result.
    const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0], length);
    return wide;
}

// A console gets UTF-16 (it converts for the terminal); a pipe or file gets
// UTF-8 bytes, with no CR added.
void WriteLine(DWORD stream, const std::string& ansiLine) {
    HANDLE handle = GetStdHandle(stream);
    const std::wstring wide = AnsiToWide(ansiLine + "\n");
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds only for a console handle, which makes it the test between the two
    // ways of writing.
    if (GetConsoleMode(handle, &mode)) {
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    const int wideLength = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0], length, nullptr, nullptr);
    WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

// Has the shape of a HostPrinter, so Run can hand it to the plug-in requests as it is.
void Print(const std::string& line) { WriteLine(STD_OUTPUT_HANDLE, line); }

// Only prints and returns the status; it does not end the program. Callers write "return
// Fail(...)" to leave with 2.
int Fail(const std::string& message) {
    WriteLine(STD_ERROR_HANDLE, "kardo-host: " + message);
    return kExitError;
}

std::string SystemMessage(DWORD error) {
    char text[256] = {};
    // English where the system has it, so the line reads the same for all.
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    if (!FormatMessageA(flags, nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text, sizeof text,
                        nullptr)) {
        FormatMessageA(flags, nullptr, error, 0, text, sizeof text, nullptr);
    }
    std::string message = text;
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(error) : message;
}

// Appends to *bytes, so the caller passes an empty string. Sharing for reading only means the open
// fails while another program has the document open for writing.
bool ReadDocument(const std::string& path, std::string* bytes, std::string* error) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = "cannot read the document " + path + ": " + SystemMessage(GetLastError());
        return false;
    }
    char buffer[4096];
    DWORD read = 0;
    bool ok = true;
    // ReadFile reports the end of the file as success with 0 bytes; a failure leaves the loop with
    // ok false, and the two are told apart below.
    while ((ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr) != FALSE) && read > 0) {
        bytes->append(buffer, read);
    }
    if (!ok) *error = "cannot read the document " + path + ": " + SystemMessage(GetLastError());
    CloseHandle(file);
    return ok;
}

// The reset comes before the writes, so when both are asked for, the key ends up holding just the
// given values.
bool PrepareSettings(const HostOptions& options, const std::string& keyPath, std::string* error) {
    if (options.resetSettings) {
        const LONG result = RegDeleteKeyA(HKEY_CURRENT_USER, keyPath.c_str());
        // A key that does not exist is already reset, so that result passes.
        if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) {
            *error = "cannot delete HKCU\\" + keyPath + ": " + SystemMessage(static_cast<DWORD>(result));
            return false;
        }
    }
    // With nothing to write, the key is not created here, and a reset leaves it absent.
    if (options.settings.empty()) return true;
    HKEY key = nullptr;
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_WRITE, nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS) {
        *error = "cannot open HKCU\\" + keyPath + ": " + SystemMessage(static_cast<DWORD>(result));
        return false;
    }
    standin::ScopedKey guard(key);
    for (const auto& setting : options.settings) {
        const std::string& value = setting.second;
        // The byte count of a REG_SZ value includes its terminating NUL: "ab" is stored as 3
        // bytes.
        result = RegSetValueExA(key, setting.first.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>(value.size() + 1));
        if (result != ERROR_SUCCESS) {
            *error = "cannot write " + setting.first + ": " + SystemMessage(static_cast<DWORD>(result));
            return false;
        }
    }
    return true;
}

std::string CurrentDirectory() {
    char path[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, path);
    return path;
}

// Runs the command once and prints its records in the order the host kept them. The status is 0
// even when no file was opened; only RunReferences judges that.
int RunOnce(StandInHost& host, StandInEditor& editor) {
    host.ClearRecords();
    host.RunCommand(editor);
    for (const HostRecord& r : host.records()) {
        switch (r.kind) {
            case HostRecord::Kind::StatusText:
                Print("status: " + r.text);
                break;
            case HostRecord::Kind::OpenFile:
                Print("open: " + r.text);
                break;
            case HostRecord::Kind::MessageBox:
                Print("messagebox: " + r.caption + ": " + r.text);
                break;
            default:
                break;
        }
    }
    // Asked after the run, so it shows the directory the command left the process in.
    Print("cwd: " + CurrentDirectory());
    return kExitDone;
}

// The name as the plug-in reported it in its search-info text.
std::string ReportedName(const StandInHost& host) {
    const std::string format = kSearchInfoFormat;
    // The fixed text before the first number marks a status text as the search-info one; taking it
    // from the format keeps the two in step.
    const std::string prefix = format.substr(0, format.find("%d"));
    for (const HostRecord& r : host.RecordsOf(HostRecord::Kind::StatusText)) {
        if (r.text.compare(0, prefix.size(), prefix) != 0) continue;
        // The search starts after the prefix, so a comma inside the prefix does not count. The
        // name is everything past the first comma: after the prefix, "12,a,b" gives "a,b".
        const std::size_t comma = r.text.find(',', prefix.size());
        if (comma != std::string::npos) return r.text.substr(comma + 1);
    }
    return std::string();
}

// A control byte (a tab above all) as \xHH, so that a --references line
// keeps its three tab-separated fields. No Shift-JIS trail byte is one.
std::string EscapeControlBytes(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes
        // without this cast.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char hex[8];
            // A tab becomes the four characters \x09. A backslash already in the text is left
            // alone, so paths stay readable.
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            escaped += hex;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Runs the command on each line that holds a reference keyword and prints line number, reported
// name and opened file. Lines without a keyword print nothing and do not affect the status.
int RunReferences(StandInHost& host, StandInEditor& editor) {
    int status = kExitDone;
    // A copy, so the loop goes over the lines as they were at the start, whatever the command does
    // to the editor.
    const std::vector<std::string> lines = editor.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!ContainsReferenceKeyword(lines[i].c_str())) continue;
        // Cleared for each line, so the opens and the name read below belong to this line alone.
        host.ClearRecords();
        editor.SetCaretLine(static_cast<std::int32_t>(i + 1));
        host.RunCommand(editor);
        const std::vector<HostRecord> opens = host.RecordsOf(HostRecord::Kind::OpenFile);
        const std::string opened = opens.empty() ? std::string(kNotOpened) : opens.front().text;
        // One unresolved line decides the status for the whole run; later successes do not set it
        // back.
        if (opens.empty()) status = kExitUnresolved;
        const std::string name = EscapeControlBytes(ReportedName(host));
        Print(std::to_string(i + 1) + "\t" + name + "\t" + EscapeControlBytes(opened));
    }
    return status;
}

// Goes from what can fail cheaply to the plug-in itself: document, plug-in file, settings, load,
// start, action. The failures all come before Start, so those returns need no Stop.
int Run(const HostOptions& options) {
    std::string error;
    std::string document;
    if (options.hasDocument && !ReadDocument(options.documentPath, &document, &error)) return Fail(error);

    const std::string pluginPath = standin::PluginPathBesideExecutable();
    // Checked apart from loading, so that a missing file gets a hint on building it instead of a
    // loader error.
    if (GetFileAttributesA(pluginPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return Fail(pluginPath + " is not built (cmake --build build/windows)");
    }
    const std::string keyPath = standin::PluginSettingsKeyPath(pluginPath);
    // Before the plug-in loads: its frame reads the settings when created.
    if (!PrepareSettings(options, keyPath, &error)) return Fail(error);

    StandInHost host;
    if (!host.LoadPlugin(pluginPath, &error)) return Fail(error);
    host.SetHostVersion(options.hostVersion);
    host.SetMessageBoxAnswer(options.answer);
    StandInEditor& editor = host.Start();
    editor.SetDocument(options.hasDocument ? options.documentPath : std::string(),
                       StandInEditor::SplitLines(document));
    // After SetDocument, since the line refers to the document just set.
    if (options.hasLine) editor.SetCaretLine(options.line);

    // Only the References action can turn this into 1; the others return 0 whatever the plug-in
    // answered.
    int status = kExitDone;
    switch (options.action) {
        case HostAction::RunCommand:
            status = RunOnce(host, editor);
            break;
        case HostAction::References:
            status = RunReferences(host, editor);
            break;
        case HostAction::Query:
            status = RunQuery(host, editor, options, keyPath, Print);
            break;
        case HostAction::Properties:
            status = RunProperties(host, editor, options, keyPath, Print);
            break;
        case HostAction::Uninstall:
            status = RunUninstall(host, editor, options, keyPath, Print);
            break;
    }
    host.Stop();
    return status;
}

}  // namespace

// Settles bad options, help and a missing display before Run touches the registry or the plug-in.
int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(argc, argv, &options, &error)) return Fail(error + " (see --help)");
    if (options.help) {
        std::string usage = kHostUsage;
        usage.pop_back();  // WriteLine ends the line
        Print(usage);
        return kExitDone;
    }
    // Else the dialog would wait, unseen, until its timeout.
    if (options.noDisplay && ShowsDialog(options)) {
        return Fail("the properties dialog is for a person, and there is no display to show it on (set DISPLAY)");
    }
    return Run(options);
}

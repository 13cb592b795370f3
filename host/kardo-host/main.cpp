// kardo-host: runs KARDO.dll in the stand-in editor and prints, in UTF-8,
// what the editor received from it. scripts/kardo-host runs it under Wine.
// Exit status: 0 done; 1 some reference line was not resolved; 2 error.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/reference.h"
#include "kardo-host/options.h"
#include "kardo-host/plug_in_requests.h"
#include "kardo-host/stored_settings.h"
#include "stand_in/code_page.h"
#include "stand_in/document_file.h"
#include "stand_in/stand_in_editor.h"
#include "stand_in/status_text.h"

using standin::Request;
using standin::StandInEditor;
using standin::StandInFrame;

namespace {

constexpr int kExitDone = 0;
constexpr int kExitUnresolved = 1;
constexpr int kExitError = 2;
// Printed as the third field of a --references line when the run asked for no file, so the missing
// request still shows.
constexpr char kNotOpened[] = "-";

// A console gets UTF-16 (it converts for the terminal); a pipe or file gets
// UTF-8 bytes, with no CR added.
void WriteLine(DWORD stream, const std::wstring& line) {
    HANDLE handle = GetStdHandle(stream);
    const std::wstring wide = line + L"\n";
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds only on a console handle, so its failure is what tells a pipe or
    // file from a console.
    if (GetConsoleMode(handle, &mode)) {
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    const int wideLength = static_cast<int>(wide.size());
    // The first call only measures. Because the length is given instead of -1, no terminating NUL
    // is counted, and utf8 holds exactly the bytes to write.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0], length, nullptr, nullptr);
    WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

// The document, the settings key and the plug-in's texts are code page
// 932 bytes.
void Print(const std::string& line) { WriteLine(STD_OUTPUT_HANDLE, standin::FromCodePage932(line)); }

// Returns the error status so that a caller can report and leave in one statement, as in return
// Fail(problem).
int Fail(const std::wstring& message) {
    WriteLine(STD_ERROR_HANDLE, L"kardo-host: " + message);
    return kExitError;
}

int Fail(const std::string& message) { return Fail(standin::FromCodePage932(message)); }

// Under Wine, the usual reason.
int FailWithoutWindows(const StandInEditor& standIn) {
    return Fail(standIn.windowProblem() + " (is there an X display? set DISPLAY)");
}

std::string CurrentDirectory() {
    char path[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, path);
    return path;
}

// Every run of the command asks the editor for its document first: a run
// that asked nothing never reached the stand-in editor.
bool RunReachedEditor(const StandInEditor& standIn) { return !standIn.records().empty(); }

int FailUnreached() {
    return Fail("The command sent the stand-in editor nothing (the plug-in found no frame for its window)");
}

int RunOnce(StandInEditor& standIn, StandInFrame& frame) {
    standIn.ClearRecords();
    standIn.RunCommand(frame);
    if (!RunReachedEditor(standIn)) return FailUnreached();
    for (const Request& r : standIn.records()) {
        switch (r.kind) {
            case Request::Kind::StatusText:
                Print("status: " + r.text);
                break;
            case Request::Kind::OpenFile:
                Print("open: " + r.text);
                break;
            case Request::Kind::MessageBox:
                Print("messagebox: " + r.caption + ": " + r.text);
                break;
            default:
                break;
        }
    }
    Print("cwd: " + CurrentDirectory());
    return kExitDone;
}

// The name as the plug-in reported it in its search-info text.
std::string ReportedName(const StandInEditor& standIn) {
    // The fixed text before %d in the format identifies a search-info text, so this follows the
    // shared format and keeps no copy of its wording. With a prefix of "P ", the text "P 12,a,b"
    // gives "a,b": the number is skipped up to the first comma, and later commas stay in the name.
    // The first status text that fits is used, and the result is empty when none does.
    const std::string format = standin::kSearchInfoFormat;
    const std::string prefix = format.substr(0, format.find("%d"));
    for (const Request& r : standIn.RecordsOf(Request::Kind::StatusText)) {
        if (r.text.compare(0, prefix.size(), prefix) != 0) continue;
        // The search starts behind the prefix, so a comma within the prefix itself would not be
        // taken for the separator.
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
        // Plain char may be signed. Without the cast, the bytes of a Japanese character from 0x80
        // up would be negative, compare below 0x20 and be escaped.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char hex[8];
            // Four characters and the NUL, so hex has room to spare: a tab becomes \x09.
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            escaped += hex;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

int RunReferences(StandInEditor& standIn, StandInFrame& frame) {
    int status = kExitDone;
    const std::vector<std::string> lines = frame.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!ContainsReferenceKeyword(lines[i].c_str())) continue;
        standIn.ClearRecords();
        frame.SetCaretLine(static_cast<std::int32_t>(i + 1));
        standIn.RunCommand(frame);
        if (!RunReachedEditor(standIn)) return FailUnreached();
        const std::vector<Request> opens = standIn.RecordsOf(Request::Kind::OpenFile);
        const std::string opened = opens.empty() ? std::string(kNotOpened) : opens.front().text;
        if (opens.empty()) status = kExitUnresolved;
        const std::string name = EscapeControlBytes(ReportedName(standIn));
        Print(std::to_string(i + 1) + "\t" + name + "\t" + EscapeControlBytes(opened));
    }
    return status;
}

int Run(const HostOptions& options) {
    std::wstring problem;
    std::string document;
    if (options.hasDocument && !standin::ReadDocumentFile(options.documentPath, &document, &problem)) {
        return Fail(problem);
    }

    const std::string plugInPath = standin::PlugInPathBesideExecutable();
    if (GetFileAttributesA(plugInPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return Fail(plugInPath + " is not built (cmake --build build/windows)");
    }
    const std::string keyPath = standin::PlugInSettingsKeyPath(plugInPath);
    if (options.action == HostAction::Settings) {
        if (!PrepareSettings(options, keyPath, &problem)) return Fail(problem);
        PrintStoredSettings(keyPath, Print);
        return kExitDone;
    }

    // The windows come before the settings change: a run that cannot show
    // the plug-in anything changes nothing.
    StandInEditor standIn;
    StandInFrame& frame = standIn.CreateFrame();
    if (!standIn.windowProblem().empty()) return FailWithoutWindows(standIn);
    // Before the plug-in loads: its frame reads the settings when created.
    if (!PrepareSettings(options, keyPath, &problem)) return Fail(problem);
    std::string error;
    if (!standIn.LoadPlugIn(plugInPath, &error)) return Fail(error);
    standIn.SetHostVersion(options.hostVersion);
    standIn.SetMessageBoxAnswer(options.answer);
    standIn.Start(frame);
    frame.SetDocument(options.hasDocument ? options.documentPath : std::string(), standin::SplitLines(document));
    if (options.hasLine) frame.SetCaretLine(options.line);

    int status = kExitDone;
    switch (options.action) {
        case HostAction::RunCommand:
            status = RunOnce(standIn, frame);
            break;
        case HostAction::References:
            status = RunReferences(standIn, frame);
            break;
        case HostAction::Query:
            status = RunQuery(standIn, frame, options, keyPath, Print);
            break;
        case HostAction::Properties:
            status = RunProperties(standIn, frame, options, keyPath, Print);
            break;
        case HostAction::Uninstall:
            status = RunUninstall(standIn, frame, options, keyPath, Print);
            break;
        case HostAction::Settings:  // done above: it needs no window
            break;
    }
    standIn.Stop();
    return status;
}

}  // namespace

// The whole command line is parsed before --help is looked at, so --help beside a bad option still
// ends with the error and status 2.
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
        return Fail("The properties dialog is for a person, and there is no display to show it on (set DISPLAY)");
    }
    return Run(options);
}

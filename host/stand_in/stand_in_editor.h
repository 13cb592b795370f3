// The stand-in editor: real Win32 windows that answer the editor's messages
// to the plug-in from a small document model, record what the plug-in asked
// for, and answer its message boxes.
//
// Where the editor's own meanings are not given, the stand-in's are:
// - Line numbers count from 1. The caret's line is the one set with
//   SetCaretLine; by default 1 when the document has lines, else 0.
// - QueryLineText writes the logical line (no line end), at most
//   capacity - 1 bytes and a terminator; a line number outside the document
//   gives an empty line.
// - QueryDocumentPath writes the full path, at most MAX_PATH - 1 bytes and a
//   terminator; an untitled document gives an empty string.
// - QueryHostVersion answers 7000 unless set otherwise.
// - OpenFileInEditor only records the request; it answers TRUE.
// Texts are code page 932 bytes, as the plug-in sends them; nothing is
// converted.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stand_in/editor_numbers.h"

namespace standin {

constexpr std::uint32_t kDefaultHostVersion = 7000;
constexpr std::uint16_t kDefaultCommandId = 0x1234;

// The plug-in's entry points, resolved from a loaded DLL.
struct PlugInExports {
    void(__stdcall* OnCommand)(HWND) = nullptr;
    BOOL(__stdcall* QueryStatus)(HWND, LPBOOL) = nullptr;
    void(__stdcall* OnEvents)(HWND, UINT, LPARAM) = nullptr;
    UINT(__stdcall* GetMenuTextID)() = nullptr;
    UINT(__stdcall* GetStatusMessageID)() = nullptr;
    UINT(__stdcall* GetBitmapID)() = nullptr;
    LRESULT(__stdcall* PlugInProc)(HWND, UINT, WPARAM, LPARAM) = nullptr;
};

class PlugInLibrary {
public:
    PlugInLibrary() = default;
    ~PlugInLibrary() { Unload(); }
    PlugInLibrary(const PlugInLibrary&) = delete;
    PlugInLibrary& operator=(const PlugInLibrary&) = delete;

    // LoadLibrary and GetProcAddress of every entry point; on failure the
    // error names what is missing and nothing stays loaded.
    bool Load(const std::string& path, std::string* error);
    void Unload();
    bool loaded() const { return module_ != nullptr; }
    HMODULE module() const { return module_; }
    const PlugInExports& exports() const { return exports_; }

private:
    HMODULE module_ = nullptr;
    PlugInExports exports_;
};

// The path of KARDO.dll beside the running executable.
std::string PlugInPathBesideExecutable();
// The settings key under HKEY_CURRENT_USER of the plug-in DLL at plugInPath:
// the key is named after the file name up to its first dot (a dot is never
// the second byte of a Shift-JIS character, so bytes will do).
std::string PlugInSettingsKeyPath(const std::string& plugInPath);

// One thing the plug-in asked of the editor, copied byte for byte. Message
// parameters are kept at their full width: on a 64-bit editor a squeezed or
// sign-extended value must show.
struct Request {
    enum class Kind {
        StatusText,     // text
        OpenFile,       // text: the path; options: the block as sent
        CommandUpdate,  // value: wParam
        MessageBox,     // caption, text; value: the button pressed
        HostVersion,    // value: the answer
        DocumentPath,   // value: wParam
        CaretPosition,
        LineText,       // value: the requested line number; text: the answer
    };
    Kind kind;
    HWND window;  // the window that received the message
    WPARAM wParam = 0;  // the request's parameters as sent (none for MessageBox)
    LPARAM lParam = 0;
    std::string text;
    std::string caption;
    editor::LoadOptions options{};
    std::uintptr_t value = 0;
    editor::LineRequest lineRequest{};  // LineText: the block as sent
};

// How message boxes are answered.
enum class MessageBoxAnswer { DefaultButton, Yes, No };

// Ways of answering badly, for the tests that the plug-in survives a broken
// editor. All off by default.
struct Quirks {
    // Every request is recorded (kind, window, wParam as value) and then
    // ignored: it answers 0 and writes nothing into the plug-in's buffers.
    bool ignoreRequests = false;
    // QueryLineText and QueryDocumentPath copy the text's bytes up to the
    // whole buffer (the request's capacity; MAX_PATH) and no terminator.
    bool omitTerminators = false;
};

class StandInEditor;

// One editor frame window with its view, and the document it shows.
class StandInFrame {
public:
    HWND frame() const { return frame_; }
    HWND view() const { return view_; }

    // The lines as SplitLines (document_file.h) gives them.
    void SetDocument(const std::string& path, const std::vector<std::string>& lines);
    void SetCaretLine(std::int32_t line) { caretLine_ = line; }
    const std::string& path() const { return path_; }
    const std::vector<std::string>& lines() const { return lines_; }

    ~StandInFrame();
    StandInFrame(const StandInFrame&) = delete;
    StandInFrame& operator=(const StandInFrame&) = delete;

private:
    friend class StandInEditor;
    StandInFrame(StandInEditor& editor, HWND frame, HWND view);
    LRESULT Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

    StandInEditor& editor_;
    HWND frame_;
    HWND view_;
    std::string path_;
    std::vector<std::string> lines_;
    std::int32_t caretLine_ = 0;
};

class StandInEditor {
public:
    StandInEditor();
    ~StandInEditor();
    StandInEditor(const StandInEditor&) = delete;
    StandInEditor& operator=(const StandInEditor&) = delete;

    // Loads the plug-in; see PlugInLibrary::Load.
    bool LoadPlugIn(const std::string& path, std::string* error);
    const PlugInExports& plugIn() const { return library_.exports(); }
    HMODULE plugInModule() const { return library_.module(); }

    // A new editor frame window with its view. The editor owns it. When
    // the windows cannot be made, their handles are null and
    // windowProblem() says why.
    StandInFrame& CreateFrame();
    std::size_t frameCount() const { return frames_.size(); }
    StandInFrame& frame(std::size_t i) { return *frames_[i]; }
    // Destroys the windows of a frame (after FrameClosed).
    void DestroyFrame(StandInFrame& frame);

    // The lifecycle, as the editor drives it. Events go with the view window.
    void PlugInCreated(StandInFrame& frame, std::uint16_t commandId = kDefaultCommandId);
    void FrameCreated(StandInFrame& frame);
    void FrameClosed(StandInFrame& frame);
    void PlugInClosed(StandInFrame& frame);
    void RunCommand(StandInFrame& frame);
    // PlugInCreated with the first frame, then FrameCreated for it; neither
    // when the frame's windows could not be made.
    StandInFrame& Start(std::uint16_t commandId = kDefaultCommandId);
    // The same with a first frame made already.
    void Start(StandInFrame& first, std::uint16_t commandId = kDefaultCommandId);
    // PlugInClosed and FreeLibrary.
    void Stop();

    // Why the first window that could not be made was not (code page 932
    // text); empty while every window was. Under Wine without an X display
    // no window is made, and a plug-in's requests then go nowhere.
    const std::string& windowProblem() const { return windowProblem_; }

    void SetHostVersion(std::uint32_t version) { hostVersion_ = version; }
    std::uint32_t hostVersion() const { return hostVersion_; }
    void SetMessageBoxAnswer(MessageBoxAnswer answer) { messageBoxAnswer_ = answer; }
    void SetQuirks(const Quirks& quirks) { quirks_ = quirks; }

    // Called, once the dialog's own message loop runs, for every dialog
    // window (#32770) other than a message box that becomes active on this
    // thread. The handler must close it; after the dialog timeout the editor
    // cancels it and counts the timeout.
    void SetDialogHandler(std::function<void(HWND dialog)> handler) { dialogHandler_ = std::move(handler); }
    void SetDialogTimeout(DWORD milliseconds) { dialogTimeoutMs_ = milliseconds; }
    int dialogTimeouts() const { return dialogTimeouts_; }
    // For an editor that a person uses: every dialog and message box waits for
    // the user; none is answered, handed to the handler or timed out.
    void LeaveDialogsToUser() { dialogsForUser_ = true; }

    // What the plug-in asked of the editor, in order.
    const std::vector<Request>& records() const { return records_; }
    std::vector<Request> RecordsOf(Request::Kind kind) const;
    void ClearRecords() { records_.clear(); }
    // Called for every record as it is made, inside the plug-in's request.
    void SetRecordObserver(std::function<void(const Request&)> observer) { recordObserver_ = std::move(observer); }

private:
    friend class StandInFrame;
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam);
    void NoteWindowProblem(const char* window);
    void OnDialogActivated(HWND dialog);
    void AnswerMessageBox(HWND box);
    void Record(Request record) {
        records_.push_back(std::move(record));
        if (recordObserver_) recordObserver_(records_.back());
    }

    PlugInLibrary library_;
    std::vector<std::unique_ptr<StandInFrame>> frames_;
    std::vector<Request> records_;
    std::uint32_t hostVersion_ = kDefaultHostVersion;
    MessageBoxAnswer messageBoxAnswer_ = MessageBoxAnswer::DefaultButton;
    Quirks quirks_;
    std::function<void(HWND)> dialogHandler_;
    std::function<void(const Request&)> recordObserver_;
    DWORD dialogTimeoutMs_ = 20000;
    int dialogTimeouts_ = 0;
    bool dialogsForUser_ = false;
    std::string windowProblem_;
    HWND messageWindow_ = nullptr;  // receives the dialog notices
    HHOOK cbtHook_ = nullptr;
    std::vector<HWND> seenDialogs_;
};

}  // namespace standin

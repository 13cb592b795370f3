/*
 * Plays the editor's part for a plug-in DLL: it loads the DLL, raises the editor's events and
 * answers the messages the plug-in sends to its windows. A message reaches WindowProc, which finds
 * the frame in the window's user data and hands it to Answer; the answer is recorded in the
 * editor. Dialogs take another path: CbtHook notices one being activated and posts to the message
 * window, where it is answered, passed to a handler or cancelled by a timer. Both callbacks find
 * the editor through a per-thread pointer, so an editor belongs to the thread that made it. Load
 * the plug-in before raising any event, since events call straight through its exports.
 */
#include "stand_in/stand_in_editor.h"

#include <algorithm>
#include <cstring>

#include "stand_in/code_page.h"
#include "stand_in/system_message.h"

namespace standin {

namespace {

constexpr char kFrameClass[] = "KardoStandInFrame";
constexpr char kViewClass[] = "KardoStandInView";
constexpr char kNoticeClass[] = "KardoStandInNotice";
// The system's own window class for dialogs, message boxes included.
constexpr char kDialogClass[] = "#32770";
// Posted by CbtHook to the message window, with the dialog's handle in wParam.
constexpr UINT kNoticeDialogActivated = WM_APP + 1;
// The static control that holds a message box's text.
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr std::size_t kCaptionCapacity = 1024;

// The window procedure and the hook are static callbacks that receive no object, so they look
// here. A second editor made on the same thread takes the first one's place.
thread_local StandInEditor* g_threadEditor = nullptr;

void RegisterWindowClass(const char* name, WNDPROC proc) {
    WNDCLASSA wc = {};
    // A class stays registered after the editor that made it is gone, so a later editor in the
    // same process finds it and uses it again.
    if (GetClassInfoA(GetModuleHandleA(nullptr), name, &wc)) return;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

// Text longer than the buffer is cut to 1023 bytes plus the terminator.
std::string WindowText(HWND window) {
    char text[kCaptionCapacity] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

bool HasClass(HWND window, const char* className) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return std::strcmp(name, className) == 0;
}

// Message boxes and other dialogs share one window class; the static text control with this id
// tells them apart.
bool IsMessageBox(HWND dialog) {
    HWND text = GetDlgItem(dialog, kMessageBoxTextId);
    return text != nullptr && HasClass(text, "Static");
}

// The record kind of each request a quirky editor ignores.
bool IgnoredRequestKind(UINT message, Request::Kind* kind) {
    switch (message) {
        case editor::kMsgQueryHostVersion: *kind = Request::Kind::HostVersion; return true;
        case editor::kMsgQueryDocumentPath: *kind = Request::Kind::DocumentPath; return true;
        case editor::kMsgQueryCaretPosition: *kind = Request::Kind::CaretPosition; return true;
        case editor::kMsgQueryLineText: *kind = Request::Kind::LineText; return true;
        case editor::kMsgShowStatusText: *kind = Request::Kind::StatusText; return true;
        case editor::kMsgOpenFileInEditor: *kind = Request::Kind::OpenFile; return true;
        case editor::kMsgNotifyCommandUpdate: *kind = Request::Kind::CommandUpdate; return true;
        default: return false;
    }
}

// The type of *slot decides the cast, so a caller gives just the export's name and where to put
// it. When the export is missing, *slot keeps its value and *error, if wanted, names the export.
template <typename Fn>
bool Resolve(HMODULE module, const char* name, Fn* slot, std::string* error) {
    FARPROC proc = GetProcAddress(module, name);
    if (!proc) {
        if (error) *error = std::string("The plug-in does not export ") + name;
        return false;
    }
    *slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
    return true;
}

}  // namespace

bool PlugInLibrary::Load(const std::string& path, std::string* error) {
    // The previous plug-in goes first, so a failed load leaves no plug-in loaded rather than the
    // old one.
    Unload();
    module_ = LoadLibraryA(path.c_str());
    if (!module_) {
        // Read before the string work below, which may change the thread's last error.
        const DWORD code = GetLastError();
        std::string reason;
        ToCodePage932(SystemMessage(code), &reason);
        if (error) *error = "Cannot load " + path + ": " + reason;
        return false;
    }
    PlugInExports e;
    // The chain stops at the first missing export, so *error names that one. The pointers gather
    // in a local and reach exports_ only when all of them were found; exports_ is never half
    // filled.
    const bool ok = Resolve(module_, "OnCommand", &e.OnCommand, error) &&
                    Resolve(module_, "QueryStatus", &e.QueryStatus, error) &&
                    Resolve(module_, "OnEvents", &e.OnEvents, error) &&
                    Resolve(module_, "GetMenuTextID", &e.GetMenuTextID, error) &&
                    Resolve(module_, "GetStatusMessageID", &e.GetStatusMessageID, error) &&
                    Resolve(module_, "GetBitmapID", &e.GetBitmapID, error) &&
                    Resolve(module_, "PlugInProc", &e.PlugInProc, error);
    if (!ok) {
        Unload();
        return false;
    }
    exports_ = e;
    return true;
}

// Clearing the handle and the pointers makes a second call harmless. Pointers copied from exports_
// earlier must not be called after this, as their code may be gone.
void PlugInLibrary::Unload() {
    if (module_) FreeLibrary(module_);
    module_ = nullptr;
    exports_ = PlugInExports();
}

std::string PlugInPathBesideExecutable() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    // The range runs one past the backslash to keep it: "C:\tools\host.exe" gives
    // "C:\tools\KARDO.dll".
    std::string folder = slash ? std::string(path, slash + 1) : std::string();
    return folder + "KARDO.dll";
}

std::string PlugInSettingsKeyPath(const std::string& plugInPath) {
    // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // the name. The name is then cut at its first dot, not its last: "C:\x\KARDO.v2.dll" gives
    // "KARDO". With no dot, min keeps the full length.
    std::string name = plugInPath.substr(plugInPath.find_last_of('\\') + 1);
    name.resize(std::min(name.size(), name.find('.')));
    return editor::kPlugInSettingsKeyPrefix + name;
}

// --- StandInFrame ----------------------------------------------------------

StandInFrame::StandInFrame(StandInEditor& editor, HWND frame, HWND view) : editor_(editor), frame_(frame), view_(view) {}

StandInFrame::~StandInFrame() {
    // Destroying the frame window also destroys the view, its child. The check covers a window
    // that was never made or is already gone.
    if (IsWindow(frame_)) DestroyWindow(frame_);
}

void StandInFrame::SetDocument(const std::string& path, const std::vector<std::string>& lines) {
    path_ = path;
    lines_ = lines;
    // Caret lines count from 1; 0 stands for a document without lines.
    caretLine_ = lines_.empty() ? 0 : 1;
}

// Answers one message as the editor would and records it. *handled turns false for messages that
// are not the editor's, which WindowProc then passes to the default procedure.
LRESULT StandInFrame::Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = true;
    Request record{};
    record.window = window;
    record.wParam = wParam;
    record.lParam = lParam;
    // The ignored request is still recorded, with its raw wParam as the value, but it gets 0 and
    // the plug-in's buffers stay untouched.
    if (editor_.quirks_.ignoreRequests && IgnoredRequestKind(message, &record.kind)) {
        record.value = wParam;
        editor_.Record(record);
        return 0;
    }
    switch (message) {
        case editor::kMsgQueryHostVersion:
            record.kind = Request::Kind::HostVersion;
            record.value = editor_.hostVersion_;
            editor_.Record(record);
            return static_cast<LRESULT>(editor_.hostVersion_);
        case editor::kMsgQueryDocumentPath: {
            record.kind = Request::Kind::DocumentPath;
            record.value = wParam;
            editor_.Record(record);
            // With this quirk up to MAX_PATH bytes are copied and no null follows. The normal
            // branch cuts the path to MAX_PATH - 1 bytes, 259, and always ends it.
            if (editor_.quirks_.omitTerminators) {
                std::memcpy(reinterpret_cast<char*>(lParam), path_.data(), std::min<std::size_t>(path_.size(), MAX_PATH));
                return TRUE;
            }
            lstrcpynA(reinterpret_cast<char*>(lParam), path_.c_str(), MAX_PATH);
            return TRUE;
        }
        case editor::kMsgQueryCaretPosition: {
            record.kind = Request::Kind::CaretPosition;
            editor_.Record(record);
            POINT* position = reinterpret_cast<POINT*>(lParam);
            // The caret is always reported in column 1; only its line depends on the document.
            position->x = 1;
            position->y = caretLine_;
            return TRUE;
        }
        case editor::kMsgQueryLineText: {
            const editor::LineRequest* request = reinterpret_cast<const editor::LineRequest*>(wParam);
            char* buffer = reinterpret_cast<char*>(lParam);
            record.lineRequest = *request;
            std::string line;
            // Line numbers count from 1: in a document of 3 lines, 3 reads lines_[2], while 0 and
            // 4 leave the line empty and give length 0.
            if (request->lineNumber >= 1 && request->lineNumber <= lines_.size()) {
                line = lines_[request->lineNumber - 1];
            }
            // A quirky editor may fill the whole buffer and write no terminator.
            const bool terminate = !editor_.quirks_.omitTerminators;
            // No room even for the terminator, and capacity - 1 below would wrap to a huge number.
            // This return comes before the recording, so such a request leaves no record.
            if (terminate && request->capacity == 0) return 0;
            // For a line of 25 bytes and capacity 10, the normal answer is 9 bytes and a null,
            // returning 9; with the quirk it is 10 bytes and no null, returning 10.
            const std::size_t room = terminate ? request->capacity - 1 : request->capacity;
            const std::size_t length = std::min<std::size_t>(line.size(), room);
            std::memcpy(buffer, line.data(), length);
            if (terminate) buffer[length] = '\0';
            record.kind = Request::Kind::LineText;
            record.value = request->lineNumber;
            // Taken by length, because the buffer may have no terminator.
            record.text.assign(buffer, length);
            editor_.Record(record);
            return static_cast<LRESULT>(length);
        }
        case editor::kMsgShowStatusText:
            record.kind = Request::Kind::StatusText;
            record.text = reinterpret_cast<const char*>(lParam);
            editor_.Record(record);
            return TRUE;
        case editor::kMsgOpenFileInEditor:
            record.kind = Request::Kind::OpenFile;
            // The options and the path are copied, so the record does not depend on the plug-in's
            // memory after the message returns.
            std::memcpy(&record.options, reinterpret_cast<const void*>(wParam), sizeof record.options);
            record.text = reinterpret_cast<const char*>(lParam);
            editor_.Record(record);
            return TRUE;
        case editor::kMsgNotifyCommandUpdate:
            record.kind = Request::Kind::CommandUpdate;
            record.value = wParam;
            editor_.Record(record);
            return TRUE;
        default:
            *handled = false;
            return 0;
    }
}

// --- StandInEditor ---------------------------------------------------------

StandInEditor::StandInEditor() {
    RegisterWindowClass(kFrameClass, WindowProc);
    RegisterWindowClass(kViewClass, WindowProc);
    RegisterWindowClass(kNoticeClass, WindowProc);
    // A message-only window: it is never shown and exists to receive the hook's posts and the
    // dialog timers. It is made before the hook that posts to it.
    messageWindow_ = CreateWindowExA(0, kNoticeClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
    if (!messageWindow_) NoteWindowProblem("its message window");
    g_threadEditor = this;
    // Limited to this thread, so dialogs of other threads are not noticed.
    cbtHook_ = SetWindowsHookExA(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
}

StandInEditor::~StandInEditor() {
    // The frames go while the plug-in's code is still loaded, and the hook and message window go
    // after both. No closing event is raised here; Stop does that and has to be called first if
    // the plug-in should get one.
    frames_.clear();
    library_.Unload();
    if (cbtHook_) UnhookWindowsHookEx(cbtHook_);
    if (messageWindow_) DestroyWindow(messageWindow_);
    // Another editor on this thread may have taken the slot since, and it must keep it.
    if (g_threadEditor == this) g_threadEditor = nullptr;
}

bool StandInEditor::LoadPlugIn(const std::string& path, std::string* error) { return library_.Load(path, error); }

// Returns a frame even when a window could not be made. Its handles are then null and
// windowProblem_ holds the reason, so callers check frame() and view() before they use it.
StandInFrame& StandInEditor::CreateFrame() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND frame = CreateWindowExA(0, kFrameClass, "KARDO stand-in editor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                 CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance, nullptr);
    HWND view = nullptr;
    if (!frame) {
        NoteWindowProblem("its frame window");
    } else {
        view = CreateWindowExA(0, kViewClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, frame, nullptr, instance,
                               nullptr);
        if (!view) NoteWindowProblem("its view window");
    }
    // Each frame is held by pointer, so its address stays the same as frames_ grows. The returned
    // reference and the window user data below rely on that.
    frames_.push_back(std::unique_ptr<StandInFrame>(new StandInFrame(*this, frame, view)));
    StandInFrame* created = frames_.back().get();
    // Messages that arrive during creation, before this line, find no frame and get the default
    // handling.
    SetWindowLongPtrA(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    SetWindowLongPtrA(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    return *created;
}

// Erasing the owner destroys the frame and its windows, so the caller's reference is dead
// afterwards. The plug-in hears nothing of it unless FrameClosed is called before.
void StandInEditor::DestroyFrame(StandInFrame& frame) {
    frames_.erase(std::remove_if(frames_.begin(), frames_.end(),
                                 [&](const std::unique_ptr<StandInFrame>& f) { return f.get() == &frame; }),
                  frames_.end());
}

void StandInEditor::PlugInCreated(StandInFrame& frame, std::uint16_t commandId) {
    // The creation event carries the plug-in's command id in its last argument; the other events
    // here pass 0.
    plugIn().OnEvents(frame.view(), editor::kPlugInCreatedEvent, commandId);
}

void StandInEditor::FrameCreated(StandInFrame& frame) { plugIn().OnEvents(frame.view(), editor::kFrameCreatedEvent, 0); }

void StandInEditor::FrameClosed(StandInFrame& frame) { plugIn().OnEvents(frame.view(), editor::kFrameClosedEvent, 0); }

void StandInEditor::PlugInClosed(StandInFrame& frame) { plugIn().OnEvents(frame.view(), editor::kPlugInClosedEvent, 0); }

void StandInEditor::RunCommand(StandInFrame& frame) { plugIn().OnCommand(frame.view()); }

StandInFrame& StandInEditor::Start(std::uint16_t commandId) {
    StandInFrame& first = CreateFrame();
    // Without both windows no event is raised, but the frame is still returned for the caller to
    // inspect.
    if (first.frame() && first.view()) Start(first, commandId);
    return first;
}

void StandInEditor::Start(StandInFrame& first, std::uint16_t commandId) {
    // The plug-in hears of its own creation before it hears of a frame. A host version of 4999
    // stops here; 5000 goes on to the frame event.
    PlugInCreated(first, commandId);
    // Older editors make no frame event for their first frame.
    if (hostVersion_ >= editor::kFrameEventsHostVersion) FrameCreated(first);
}

void StandInEditor::Stop() {
    // The closing event needs a frame's view and the plug-in's exports, so it comes before Unload,
    // which clears them. The frames themselves stay until they are destroyed separately.
    if (library_.loaded() && !frames_.empty()) PlugInClosed(*frames_.front());
    library_.Unload();
}

std::vector<Request> StandInEditor::RecordsOf(Request::Kind kind) const {
    std::vector<Request> selected;
    for (const Request& r : records_) {
        if (r.kind == kind) selected.push_back(r);
    }
    return selected;
}

LRESULT CALLBACK StandInEditor::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    StandInEditor* standIn = g_threadEditor;
    // The message window belongs to no frame, so its messages are dealt with before the frame
    // lookup.
    if (standIn && window == standIn->messageWindow_) {
        if (message == kNoticeDialogActivated) {
            standIn->OnDialogActivated(reinterpret_cast<HWND>(wParam));
            return 0;
        }
        if (message == WM_TIMER) {
            HWND dialog = reinterpret_cast<HWND>(wParam);
            // The timer's id is the dialog's handle, so each dialog has a timer of its own.
            // Windows timers repeat, and killing it here makes it fire once.
            KillTimer(window, wParam);
            if (IsWindow(dialog)) {
                // Counted only when the dialog is still open, so the count is of dialogs really
                // cancelled by the timeout.
                ++standIn->dialogTimeouts_;
                EndDialog(dialog, IDCANCEL);
            }
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // Zero until CreateFrame stores the frame's pointer.
    StandInFrame* frame = reinterpret_cast<StandInFrame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (frame) {
        bool handled = false;
        LRESULT result = frame->Answer(window, message, wParam, lParam, &handled);
        if (handled) return result;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK StandInEditor::CbtHook(int code, WPARAM wParam, LPARAM lParam) {
    StandInEditor* standIn = g_threadEditor;
    if (standIn && code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        std::vector<HWND>& seen = standIn->seenDialogs_;
        // Activation comes again whenever the user or the program returns to a dialog;
        // seenDialogs_ lets each one be handled once.
        if (HasClass(window, kDialogClass) && std::find(seen.begin(), seen.end(), window) == seen.end()) {
            seen.push_back(window);
            // Act once the dialog's own message loop runs, not inside the hook.
            PostMessageA(standIn->messageWindow_, kNoticeDialogActivated, wParam, 0);
        }
    } else if (standIn && code == HCBT_DESTROYWND) {
        std::vector<HWND>& seen = standIn->seenDialogs_;
        const HWND window = reinterpret_cast<HWND>(wParam);
        if (std::find(seen.begin(), seen.end(), window) != seen.end()) {
            // Its timeout goes with it: a later window of the same handle
            // must not be cancelled by this one's timer.
            KillTimer(standIn->messageWindow_, reinterpret_cast<UINT_PTR>(window));
            // Windows may reuse a handle. Forgetting it here lets a later dialog with the same
            // handle be handled as a new one.
            seen.erase(std::remove(seen.begin(), seen.end(), window), seen.end());
        }
    }
    // The hook only watches: activation and destruction go ahead as the next hook decides.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The error code first: the calls that follow may change it.
void StandInEditor::NoteWindowProblem(const char* window) {
    const DWORD code = GetLastError();
    // The first problem is kept; later ones do not replace it.
    if (!windowProblem_.empty()) return;
    std::string reason;
    ToCodePage932(SystemMessage(code), &reason);
    windowProblem_ = std::string("The stand-in editor cannot make ") + window + ": " + reason;
}

void StandInEditor::OnDialogActivated(HWND dialog) {
    // The dialog may have closed between the post and now. When dialogs are left to the user,
    // neither an answer nor a timeout applies.
    if (dialogsForUser_ || !IsWindow(dialog)) return;
    // Set before the answer, so a dialog that its handler leaves open, or that has no handler, is
    // still cancelled in the end.
    SetTimer(messageWindow_, reinterpret_cast<UINT_PTR>(dialog), dialogTimeoutMs_, nullptr);
    if (IsMessageBox(dialog)) {
        AnswerMessageBox(dialog);
    } else if (dialogHandler_) {
        dialogHandler_(dialog);
    }
}

void StandInEditor::AnswerMessageBox(HWND box) {
    int button = 0;
    const LRESULT defaultId = SendMessageA(box, DM_GETDEFID, 0, 0);
    // The default button is the starting choice. Yes or No replaces it only if the box has that
    // button: with No as default, an answer of Yes picks IDYES, but on a box with just OK it stays
    // IDOK. Without any choice so far, OK is taken, or Cancel if there is no OK.
    if (HIWORD(defaultId) == DC_HASDEFID) button = LOWORD(defaultId);
    if (messageBoxAnswer_ == MessageBoxAnswer::Yes && GetDlgItem(box, IDYES)) button = IDYES;
    if (messageBoxAnswer_ == MessageBoxAnswer::No && GetDlgItem(box, IDNO)) button = IDNO;
    if (button == 0) button = GetDlgItem(box, IDOK) ? IDOK : IDCANCEL;

    Request record{};
    record.kind = Request::Kind::MessageBox;
    record.window = box;
    record.caption = WindowText(box);
    char text[kCaptionCapacity] = {};
    GetDlgItemTextA(box, kMessageBoxTextId, text, sizeof text);
    record.text = text;
    record.value = static_cast<std::uintptr_t>(button);
    // Recorded before the click, while the box still exists and its caption and text can be read.
    Record(record);
    // Sends what a click on the button would send. It is posted, so the box closes from its own
    // message loop after this method has returned.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

}  // namespace standin

/*
 * Plays the editor for a plug-in DLL: creates real windows, drives the plug-in's entry points,
 * answers its messages and deals with its dialogs. A message to a frame or view finds its
 * StandInEditor through the window's user data; Answer copies it into a HostRecord, gives that to
 * the host and replies from the document. A thread hook notices dialogs and posts to a hidden
 * window, which answers message boxes or calls the dialog handler under a timeout. Hook and window
 * procedures find the host through a thread-local pointer, so a thread serves one host at a time.
 * Load the plug-in before sending events or commands.
 */
#include "stand_in_host.h"

#include <algorithm>
#include <cstring>

namespace standin {

namespace {

constexpr char kFrameClass[] = "KardoStandInFrame";
constexpr char kViewClass[] = "KardoStandInView";
constexpr char kNoticeClass[] = "KardoStandInNotice";
constexpr char kDialogClass[] = "#32770";
constexpr UINT kNoticeDialogActivated = WM_APP + 1;
// The static control that holds a message box's text.
constexpr int kMessageBoxTextId = 0xFFFF;
// Counts the terminator, so captions and message texts are recorded up to 1023 bytes and cut
// there.
constexpr std::size_t kCaptionCapacity = 1024;

// Windows passes no context to a hook procedure, so the host is looked up here. It is per thread
// because the hook and the windows belong to the thread that made the host.
thread_local StandInHost* g_threadHost = nullptr;

void RegisterWindowClass(const char* name, WNDPROC proc) {
    WNDCLASSA wc = {};
    // A class stays registered for the life of the process, so a second host finds it and reuses
    // it.
    if (GetClassInfoA(GetModuleHandleA(nullptr), name, &wc)) return;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // Windows takes a system colour plus one as a background brush; the plus one keeps colour 0
    // distinct from no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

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

// Message boxes and ordinary dialogs share the class #32770, so they are told apart by the static
// text control that a message box carries under this ID.
bool IsMessageBox(HWND dialog) {
    HWND text = GetDlgItem(dialog, kMessageBoxTextId);
    return text != nullptr && HasClass(text, "Static");
}

// The record kind of each request a quirky host ignores.
bool IgnoredRequestKind(UINT message, HostRecord::Kind* kind) {
    switch (message) {
        case editor::kMsgQueryHostVersion: *kind = HostRecord::Kind::HostVersion; return true;
        case editor::kMsgQueryDocumentPath: *kind = HostRecord::Kind::DocumentPath; return true;
        case editor::kMsgQueryCaretPosition: *kind = HostRecord::Kind::CaretPosition; return true;
        case editor::kMsgQueryLineText: *kind = HostRecord::Kind::LineText; return true;
        case editor::kMsgShowStatusText: *kind = HostRecord::Kind::StatusText; return true;
        case editor::kMsgOpenFileInEditor: *kind = HostRecord::Kind::OpenFile; return true;
        case editor::kMsgNotifyCommandUpdate: *kind = HostRecord::Kind::CommandUpdate; return true;
        default: return false;
    }
}

// Stores the typed address only on success. Fn is deduced from the slot, so the slot's declaration
// alone fixes the signature the export is called with.
template <typename Fn>
bool Resolve(HMODULE module, const char* name, Fn* slot, std::string* error) {
    FARPROC proc = GetProcAddress(module, name);
    if (!proc) {
        if (error) *error = std::string("the plug-in does not export ") + name;
        return false;
    }
    *slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
    return true;
}

}  // namespace

bool PluginLibrary::Load(const std::string& path, std::string* error) {
    Unload();
    module_ = LoadLibraryA(path.c_str());
    if (!module_) {
        if (error) *error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    // Filled locally and copied to exports_ only when every name resolves, so a partly resolved
    // set is never visible. The && chain stops at the first failure, so the error names the first
    // missing export.
    PluginExports e;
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

// Can be called repeatedly. Resetting the exports matters because their addresses point into the
// module just freed.
void PluginLibrary::Unload() {
    if (module_) FreeLibrary(module_);
    module_ = nullptr;
    exports_ = PluginExports();
}

std::string PluginPathBesideExecutable() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    std::string folder = slash ? std::string(path, slash + 1) : std::string();
    return folder + "KARDO.dll";
}

std::string PluginSettingsKeyPath(const std::string& pluginPath) {
    // With no backslash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // the name.
    std::string name = pluginPath.substr(pluginPath.find_last_of('\\') + 1);
    // Without a dot, find gives npos and min keeps the full length. KARDO.test.dll becomes KARDO.
    name.resize(std::min(name.size(), name.find('.')));
    return editor::kPlugInSettingsKeyPrefix + name;
}

// --- StandInEditor ---------------------------------------------------------

StandInEditor::StandInEditor(StandInHost& host, HWND frame, HWND view) : host_(host), frame_(frame), view_(view) {}

// The frame may already be gone, for instance closed by a user, hence the check. Destroying it
// also destroys its child view. Messages sent meanwhile still reach Answer, which works because
// the members outlive the destructor's body.
StandInEditor::~StandInEditor() {
    if (IsWindow(frame_)) DestroyWindow(frame_);
}

void StandInEditor::SetDocument(const std::string& path, const std::vector<std::string>& lines) {
    path_ = path;
    lines_ = lines;
    // Any caret line set earlier is dropped, since it might lie outside the new document.
    caretLine_ = lines_.empty() ? 0 : 1;
}

// Splits at \n and drops one \r before it. "a\r\n\r\nb" gives "a", "" and "b"; a final line end
// adds no empty line, and empty input gives no lines.
std::vector<std::string> StandInEditor::SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        // end < bytes.size() holds only when a \n was found, so a \r that ends the text without a
        // \n stays part of the line.
        if (!line.empty() && line.back() == '\r' && end < bytes.size()) line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Answers one message inside the plug-in's SendMessage call. Pointers in wParam and lParam belong
// to the sender and are used only during the call, so records take copies of what they point to.
LRESULT StandInEditor::Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = true;
    HostRecord record{};
    record.window = window;
    record.wParam = wParam;
    record.lParam = lParam;
    // Comes before the switch so that no pointer parameter is touched. IgnoredRequestKind also
    // sets the record's kind; for other messages it returns false and the switch decides.
    if (host_.quirks_.ignoreRequests && IgnoredRequestKind(message, &record.kind)) {
        record.value = wParam;
        host_.Record(record);
        return 0;
    }
    switch (message) {
        case editor::kMsgQueryHostVersion:
            record.kind = HostRecord::Kind::HostVersion;
            record.value = host_.hostVersion_;
            host_.Record(record);
            return static_cast<LRESULT>(host_.hostVersion_);
        case editor::kMsgQueryDocumentPath: {
            record.kind = HostRecord::Kind::DocumentPath;
            record.value = wParam;
            host_.Record(record);
            if (host_.quirks_.omitTerminators) {
                // Copies at most 260 bytes and no terminator, where lstrcpynA below stops at 259
                // and adds one. Either way the sender's buffer must hold MAX_PATH bytes.
                std::memcpy(reinterpret_cast<char*>(lParam), path_.data(), std::min<std::size_t>(path_.size(), MAX_PATH));
                return TRUE;
            }
            lstrcpynA(reinterpret_cast<char*>(lParam), path_.c_str(), MAX_PATH);
            return TRUE;
        }
        case editor::kMsgQueryCaretPosition: {
            record.kind = HostRecord::Kind::CaretPosition;
            host_.Record(record);
            POINT* position = reinterpret_cast<POINT*>(lParam);
            // The column is fixed; only the line follows the document and SetCaretLine.
            position->x = 1;
            position->y = caretLine_;
            return TRUE;
        }
        case editor::kMsgQueryLineText: {
            const editor::LineRequest* request = reinterpret_cast<const editor::LineRequest*>(wParam);
            char* buffer = reinterpret_cast<char*>(lParam);
            record.lineRequest = *request;
            std::string line;
            if (request->lineNumber >= 1 && request->lineNumber <= lines_.size()) {
                line = lines_[request->lineNumber - 1];
            }
            // A quirky host may fill the whole buffer and write no terminator.
            const bool terminate = !host_.quirks_.omitTerminators;
            // Without this, capacity - 1 would wrap round for a capacity of 0 and the copy would
            // overrun the buffer. Such a request is not recorded.
            if (terminate && request->capacity == 0) return 0;
            const std::size_t room = terminate ? request->capacity - 1 : request->capacity;
            // For "ABCDEFG" and a capacity of 5, room is 4: "ABCD" and a terminator are written
            // and 4 is returned. With omitTerminators, room is 5 and "ABCDE" fills the buffer.
            const std::size_t length = std::min<std::size_t>(line.size(), room);
            std::memcpy(buffer, line.data(), length);
            if (terminate) buffer[length] = '\0';
            record.kind = HostRecord::Kind::LineText;
            record.value = request->lineNumber;
            // Takes the length explicitly because the buffer may hold no terminator.
            record.text.assign(buffer, length);
            host_.Record(record);
            return static_cast<LRESULT>(length);
        }
        case editor::kMsgShowStatusText:
            record.kind = HostRecord::Kind::StatusText;
            record.text = reinterpret_cast<const char*>(lParam);
            host_.Record(record);
            return TRUE;
        case editor::kMsgOpenFileInEditor:
            record.kind = HostRecord::Kind::OpenFile;
            // The block is copied whole, so the record keeps the bytes as sent after the plug-in's
            // own block is gone.
            std::memcpy(&record.options, reinterpret_cast<const void*>(wParam), sizeof record.options);
            record.text = reinterpret_cast<const char*>(lParam);
            host_.Record(record);
            return TRUE;
        case editor::kMsgNotifyCommandUpdate:
            record.kind = HostRecord::Kind::CommandUpdate;
            record.value = wParam;
            host_.Record(record);
            return TRUE;
        default:
            *handled = false;
            return 0;
    }
}

// --- StandInHost -----------------------------------------------------------

StandInHost::StandInHost() {
    RegisterWindowClass(kFrameClass, WindowProc);
    RegisterWindowClass(kViewClass, WindowProc);
    RegisterWindowClass(kNoticeClass, WindowProc);
    // A message-only window, never shown. It gives the hook somewhere to post to and owns the
    // dialog timers.
    messageWindow_ = CreateWindowExA(0, kNoticeClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
    // Set before the hook is installed, so the hook finds its host from the first call. A host
    // made later on the same thread takes this place.
    g_threadHost = this;
    cbtHook_ = SetWindowsHookExA(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
}

StandInHost::~StandInHost() {
    // The windows go first, while the plug-in is still loaded and the hook can still see them
    // destroyed. The hook goes before messageWindow_ because it posts to that window and kills its
    // timers.
    editors_.clear();
    library_.Unload();
    if (cbtHook_) UnhookWindowsHookEx(cbtHook_);
    if (messageWindow_) DestroyWindow(messageWindow_);
    if (g_threadHost == this) g_threadHost = nullptr;
}

bool StandInHost::LoadPlugin(const std::string& path, std::string* error) { return library_.Load(path, error); }

StandInEditor& StandInHost::CreateEditor() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND frame = CreateWindowExA(0, kFrameClass, "KARDO stand-in editor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                 CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance, nullptr);
    HWND view = CreateWindowExA(0, kViewClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, frame, nullptr, instance,
                                nullptr);
    editors_.push_back(std::unique_ptr<StandInEditor>(new StandInEditor(*this, frame, view)));
    // The editor lives on the heap, so the address put into the windows stays valid when editors_
    // grows. Until it is set, messages sent during creation get default handling.
    StandInEditor* editor = editors_.back().get();
    SetWindowLongPtrA(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(editor));
    SetWindowLongPtrA(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(editor));
    return *editor;
}

// Erasing the owning pointer runs the destructor, which destroys the windows. No event is sent to
// the plug-in, and the caller's reference is dead afterwards.
void StandInHost::DestroyEditor(StandInEditor& editor) {
    editors_.erase(std::remove_if(editors_.begin(), editors_.end(),
                                  [&](const std::unique_ptr<StandInEditor>& e) { return e.get() == &editor; }),
                   editors_.end());
}

void StandInHost::PlugInCreated(StandInEditor& editor, std::uint16_t commandId) {
    plugin().OnEvents(editor.view(), editor::kPlugInCreatedEvent, commandId);
}

void StandInHost::FrameCreated(StandInEditor& editor) { plugin().OnEvents(editor.view(), editor::kFrameCreatedEvent, 0); }

void StandInHost::FrameClosed(StandInEditor& editor) { plugin().OnEvents(editor.view(), editor::kFrameClosedEvent, 0); }

void StandInHost::PlugInClosed(StandInEditor& editor) { plugin().OnEvents(editor.view(), editor::kPlugInClosedEvent, 0); }

void StandInHost::RunCommand(StandInEditor& editor) { plugin().OnCommand(editor.view()); }

StandInEditor& StandInHost::Start(std::uint16_t commandId) {
    StandInEditor& first = CreateEditor();
    PlugInCreated(first, commandId);
    // Older editors make no frame event for their first frame.
    if (hostVersion_ >= editor::kFrameEventsHostVersion) FrameCreated(first);
    return first;
}

// The closing event goes to the first remaining editor and must precede the unload, as it runs
// plug-in code. With no editor left the event is skipped. The windows stay, and a second call does
// nothing.
void StandInHost::Stop() {
    if (library_.loaded() && !editors_.empty()) PlugInClosed(*editors_.front());
    library_.Unload();
}

std::vector<HostRecord> StandInHost::RecordsOf(HostRecord::Kind kind) const {
    std::vector<HostRecord> selected;
    for (const HostRecord& r : records_) {
        if (r.kind == kind) selected.push_back(r);
    }
    return selected;
}

// Serves all three window classes. The notice window is recognised by its handle, frames and views
// by the editor pointer in their user data; a window with neither gets default handling.
LRESULT CALLBACK StandInHost::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    StandInHost* host = g_threadHost;
    if (host && window == host->messageWindow_) {
        if (message == kNoticeDialogActivated) {
            host->OnDialogActivated(reinterpret_cast<HWND>(wParam));
            return 0;
        }
        if (message == WM_TIMER) {
            // The timer ID is the dialog's handle, as set in OnDialogActivated. Windows timers
            // repeat, so it is killed at once to fire only one time.
            HWND dialog = reinterpret_cast<HWND>(wParam);
            KillTimer(window, wParam);
            // The dialog may have closed after the timer message was made; only one that still
            // exists counts as a timeout.
            if (IsWindow(dialog)) {
                ++host->dialogTimeouts_;
                EndDialog(dialog, IDCANCEL);
            }
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    StandInEditor* editor = reinterpret_cast<StandInEditor*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (editor) {
        bool handled = false;
        LRESULT result = editor->Answer(window, message, wParam, lParam, &handled);
        if (handled) return result;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK StandInHost::CbtHook(int code, WPARAM wParam, LPARAM lParam) {
    StandInHost* host = g_threadHost;
    if (host && code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        std::vector<HWND>& seen = host->seenDialogs_;
        // A dialog is activated again whenever the user or a nested box returns to it.
        // seenDialogs_ limits it to one notice until it is destroyed.
        if (HasClass(window, kDialogClass) && std::find(seen.begin(), seen.end(), window) == seen.end()) {
            seen.push_back(window);
            // Act once the dialog's own message loop runs, not inside the hook.
            PostMessageA(host->messageWindow_, kNoticeDialogActivated, wParam, 0);
        }
    } else if (host && code == HCBT_DESTROYWND) {
        std::vector<HWND>& seen = host->seenDialogs_;
        const HWND window = reinterpret_cast<HWND>(wParam);
        if (std::find(seen.begin(), seen.end(), window) != seen.end()) {
            // Its timeout goes with it: a later window of the same handle
            // must not be cancelled by this one's timer.
            KillTimer(host->messageWindow_, reinterpret_cast<UINT_PTR>(window));
            seen.erase(std::remove(seen.begin(), seen.end(), window), seen.end());
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Runs from the posted notice, by which time the dialog may have closed, hence the IsWindow check.
void StandInHost::OnDialogActivated(HWND dialog) {
    if (dialogsForUser_ || !IsWindow(dialog)) return;
    // Starts before the answer or the handler, so a dialog that either leaves open is still
    // cancelled.
    SetTimer(messageWindow_, reinterpret_cast<UINT_PTR>(dialog), dialogTimeoutMs_, nullptr);
    if (IsMessageBox(dialog)) {
        AnswerMessageBox(dialog);
    } else if (dialogHandler_) {
        dialogHandler_(dialog);
    }
}

// Chooses a button, records the box, then posts the click. The default button is the starting
// choice, and Yes or No replaces it only if the box has that button: a Yes answer to a box with
// only OK presses OK.
void StandInHost::AnswerMessageBox(HWND box) {
    int button = 0;
    const LRESULT defaultId = SendMessageA(box, DM_GETDEFID, 0, 0);
    // The high word tells whether there is a default button at all; only then is the low word its
    // ID.
    if (HIWORD(defaultId) == DC_HASDEFID) button = LOWORD(defaultId);
    if (messageBoxAnswer_ == MessageBoxAnswer::Yes && GetDlgItem(box, IDYES)) button = IDYES;
    if (messageBoxAnswer_ == MessageBoxAnswer::No && GetDlgItem(box, IDNO)) button = IDNO;
    if (button == 0) button = GetDlgItem(box, IDOK) ? IDOK : IDCANCEL;

    HostRecord record{};
    record.kind = HostRecord::Kind::MessageBox;
    record.window = box;
    record.caption = WindowText(box);
    char text[kCaptionCapacity] = {};
    GetDlgItemTextA(box, kMessageBoxTextId, text, sizeof text);
    record.text = text;
    record.value = static_cast<std::uintptr_t>(button);
    // Recorded while the box still exists and its texts can be read, so an observer sees the
    // record before the click is handled.
    Record(record);
    // Posted, not sent, so this function returns before the box handles the click and closes.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

}  // namespace standin

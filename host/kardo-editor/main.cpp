// kardo-editor: a small editor window on the stand-in editor, with KARDO.dll
// on its menu, toolbar and status bar. scripts/editor runs it under Wine.
//   kardo-editor [--small-buttons] [FILE...]
// Exit status: 0 closed; 2 the plug-in could not be loaded, or a path has no
// code page 932 form (a message box says which).
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "stand_in/code_page.h"
#include "kardo-editor/window.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitError = 2;

int Fail(const std::wstring& message) {
    MessageBoxW(nullptr, message.c_str(), L"KARDO editor", MB_OK | MB_ICONERROR);
    return kExitError;
}

}  // namespace

int main() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    kardo_editor::EditorOptions options;
    std::vector<std::string> files;
    for (int i = 1; i < count; ++i) {
        const std::wstring argument = arguments[i];
        if (argument == L"--small-buttons") {
            options.toolbarSize = kardo_editor::kSmallButton;
            continue;
        }
        std::string path;
        if (!standin::ToCodePage932(argument, &path)) {
            return Fail(L"Cannot open " + argument + L": its path has characters that code page 932 lacks");
        }
        files.push_back(path);
    }
    LocalFree(arguments);

    kardo_editor::EditorWindow window(options);
    std::wstring problem;
    if (!window.Start(&problem)) return Fail(problem);
    window.SetClosedHandler([] { PostQuitMessage(kExitDone); });
    for (const std::string& file : files) window.OpenDocument(file);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (window.TranslateShortcut(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

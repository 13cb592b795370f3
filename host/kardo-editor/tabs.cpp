// The documents of the editor window and their tabs.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

#include "kardo-editor/ids.h"
#include "stand_in/code_page.h"
#include "stand_in/document_file.h"
#include "kardo-editor/window.h"

namespace kardo_editor {

namespace {

// Label and pattern alternate, each ended by a NUL; the literal's own terminator adds the second
// NUL that ends the list.
constexpr wchar_t kOpenFilter[] =
    L"COBOL and C sources (*.CBL;*.COB;*.CPY;*.C;*.H)\0*.CBL;*.COB;*.CPY;*.C;*.H\0All files (*.*)\0*.*\0";
constexpr DWORD kPathCapacity = 32768;

// Ignores case, and compares in UTF-16 because a trail byte in code page 932 can equal an ASCII
// letter: folding case byte by byte could make different characters match.
bool SamePath(const std::string& a, const std::string& b) {
    const std::wstring wa = standin::FromCodePage932(a);
    const std::wstring wb = standin::FromCodePage932(b);
    return CompareStringOrdinal(wa.c_str(), static_cast<int>(wa.size()), wb.c_str(), static_cast<int>(wb.size()),
                                TRUE) == CSTR_EQUAL;
}

bool FullPath(const std::string& path, std::string* full) {
    std::vector<char> buffer(kPathCapacity);
    const DWORD length = GetFullPathNameA(path.c_str(), kPathCapacity, buffer.data(), nullptr);
    // Zero means failure; when the buffer is too small the call returns the size it needs, which
    // is caught here too.
    if (length == 0 || length >= kPathCapacity) return false;
    full->assign(buffer.data(), length);
    return true;
}

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// Works on the full path, so a file that is already open is found however its path was spelt. Such
// a file is not read again: its tab comes forward with the caret at the top. On failure a notice
// tells why and the tabs stay as they were.
bool EditorWindow::OpenDocument(const std::string& path) {
    std::string full;
    if (path.empty() || !FullPath(path, &full)) {
        Notice(L"Cannot open \"" + standin::FromCodePage932(path) + L"\": not a path");
        return false;
    }
    const int open = FindDocument(full);
    if (open >= 0) {
        Document& document = *documents_[static_cast<std::size_t>(open)];
        PlaceCaret(&document, 1, 0);
        document.wantedCell = 0;
        ActivateDocument(static_cast<std::size_t>(open));
        return true;
    }
    std::string bytes;
    std::wstring problem;
    if (!standin::ReadDocumentFile(full, &bytes, &problem)) {
        Notice(problem);
        return false;
    }
    std::unique_ptr<Document> document(new Document(MakeDocument(full, bytes)));
    if (document->binary) Notice(document->Title() + L" holds NUL bytes: shown as text, and never written");
    // The one untitled tab that the editor starts with makes way.
    if (documents_.size() == 1 && documents_[0]->path.empty()) {
        // Reached only after the new file has been read, so a failed open keeps the untitled tab.
        // Documents and tab items are cleared together because they share their indexes.
        documents_.clear();
        TabCtrl_DeleteAllItems(tabs_);
    }
    AddDocument(std::move(document));
    return true;
}

void EditorWindow::ChooseAndOpen() {
    std::vector<wchar_t> chosen(kPathCapacity, L'\0');
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = frame_;
    dialog.lpstrFilter = kOpenFilter;
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = kPathCapacity;
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    // Cancelling the dialog also returns FALSE, so this ends without a notice.
    if (!GetOpenFileNameW(&dialog)) return;
    std::string path;
    if (!standin::ToCodePage932(chosen.data(), &path)) {
        Notice(L"Cannot open " + std::wstring(chosen.data()) + L": its path has characters that code page 932 lacks");
        return;
    }
    OpenDocument(path);
}

void EditorWindow::NewDocument() { AddDocument(std::unique_ptr<Document>(new Document(MakeUntitledDocument()))); }

// Appends the document and its tab at the same index, which the other methods rely on to get from
// one to the other, then makes it the active one.
void EditorWindow::AddDocument(std::unique_ptr<Document> document) {
    const std::wstring title = document->Title();
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(title.c_str());
    documents_.push_back(std::move(document));
    const int index = static_cast<int>(documents_.size()) - 1;
    SendMessageW(tabs_, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    ActivateDocument(static_cast<std::size_t>(index));
}

void EditorWindow::CloseActiveDocument() {
    if (documents_.empty()) return;
    TabCtrl_DeleteItem(tabs_, static_cast<int>(active_));
    documents_.erase(documents_.begin() + static_cast<std::ptrdiff_t>(active_));
    // The window is never left without a document: closing the last one puts an untitled one in
    // its place.
    if (documents_.empty()) {
        NewDocument();
        return;
    }
    // The next tab moves into the closed one's index. If the last of three was closed, active_ is
    // 2 with two left, so index 1 is taken.
    ActivateDocument(active_ < documents_.size() ? active_ : documents_.size() - 1);
}

void EditorWindow::ActivateDocument(std::size_t index) {
    active_ = index;
    Document& document = *documents_[index];
    // This call sends no selection-change notification, so it does not lead back into this method.
    TabCtrl_SetCurSel(tabs_, static_cast<int>(index));
    // The stand-in answers the plug-in from the active tab.
    standInFrame_->SetDocument(document.path, document.lines);
    standInFrame_->SetCaretLine(document.caretLine);
    view_.Show(&document);
    view_.CaretChanged();
    UpdateTitle();
    UpdateCaretStatus();
    CheckDeleted();
    SendCommandRefresh();
}

void EditorWindow::StepTab(int direction) {
    const std::size_t count = documents_.size();
    // A step back adds count - 1 in place of subtracting, which keeps the unsigned sum from going
    // below zero: from tab 0 of 3, (0 + 3 + 2) % 3 = 2.
    ActivateDocument((active_ + count + (direction < 0 ? count - 1 : 1)) % count);
}

void EditorWindow::CheckDeleted() {
    if (documents_.empty()) return;
    Document& document = *documents_[active_];
    // The deleted flag lets the notice and the tab's new text come once per document, though this
    // runs at each activation.
    if (document.path.empty() || document.deleted || FileExists(document.path)) return;
    document.deleted = true;
    const std::wstring title = document.Title() + L" (deleted)";
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(title.c_str());
    SendMessageW(tabs_, TCM_SETITEMW, static_cast<WPARAM>(active_), reinterpret_cast<LPARAM>(&item));
    Notice(document.Title() + L" is no longer on the disk: the text shown is as it was read");
}

void EditorWindow::CaretMoved() {
    standInFrame_->SetCaretLine(documents_[active_]->caretLine);
    UpdateCaretStatus();
}

void EditorWindow::UpdateCaretStatus() {
    const Document& document = *documents_[active_];
    SetStatusText(kCaretPart, L"Ln " + std::to_wstring(document.caretLine) + L", Col " +
                                  std::to_wstring(document.CaretColumn()));
}

void EditorWindow::UpdateTitle() {
    const Document& document = *documents_[active_];
    const std::wstring shown = document.path.empty() ? document.Title() : standin::FromCodePage932(document.path);
    SetWindowTextW(frame_, (shown + L" - KARDO editor").c_str());
}

int EditorWindow::FindDocument(const std::string& fullPath) const {
    for (std::size_t i = 0; i < documents_.size(); ++i) {
        // Untitled documents have an empty path and never match.
        if (!documents_[i]->path.empty() && SamePath(documents_[i]->path, fullPath)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace kardo_editor

// kardo-editor with files that are not what it hopes for: missing, a
// folder, binary, with a very long line, too large, held by another
// writer, deleted while open, named and written in Shift-JIS. Each gets a
// clear notice and loses nothing, and no file is ever written.
#include <cstring>
#include <ostream>

#include "editor_test_support.h"
#include "stand_in/document_file.h"

using editor_test::EditorTest;
using editor_test::Pump;
using editor_test::StatusText;
using kardo_editor::kNoticePart;
using plugin_test::kLineCapacity;

namespace {

// A byte the editor must not have written.
constexpr char kPoisonByte = static_cast<char>(plugin_test::kPoison);

// ソース表.CBL: trail bytes 0x5C in both ソ and 表
constexpr char kJapaneseName[] = "\x83\x5C\x81\x5B\x83\x58\x95\x5C.CBL";
// "      *ソース表" then a half-width ｶﾅ: cells 6, then 2 each, then 1 each
constexpr char kJapaneseLine[] = "      *\x83\x5C\x81\x5B\x83\x58\x95\x5C\xB6\xC5";
constexpr std::size_t kLongLineBytes = 10000;

bool NoticeHas(kardo_editor::EditorWindow& window, const std::wstring& part) {
    return StatusText(window.statusBar(), kNoticePart).find(part) != std::wstring::npos;
}

std::string LineText(HWND view, std::uint32_t line, std::uint32_t capacity, std::string* raw) {
    editor::LineRequest request = {capacity, 2, line};
    raw->assign(capacity + 16, kPoisonByte);
    SendMessageA(view, editor::kMsgQueryLineText, reinterpret_cast<WPARAM>(&request),
                 reinterpret_cast<LPARAM>(&(*raw)[0]));
    return std::string(raw->c_str());
}

FILETIME LastWrite(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

class EditorFiles : public EditorTest {
protected:
    void OpenFine(const std::string& relative, const std::string& bytes) {
        folder->AddFile(relative, bytes);
        ASSERT_TRUE(window->OpenDocument(*folder / relative));
        Pump(*window, editor_test::kSettleMs);
    }
};

struct Unreadable {
    const char* name;
    const char* relative;  // below the test's folder; made as a folder when it ends in '\'
    const wchar_t* noticePart;
};
void PrintTo(const Unreadable& row, std::ostream* os) { *os << row.name; }

class UnreadableFile : public EditorFiles, public testing::WithParamInterface<Unreadable> {};

// As the plug-in asks: OpenFileInEditor with a path that cannot be read
// gets a notice in the status bar; the open tabs stay as they were.
TEST_P(UnreadableFile, OpenRequestGetsANoticeAndKeepsTheTabs) {
    OpenFine("KEEP.CBL", "       01  KEEP.\r\n");
    const std::string relative = GetParam().relative;
    if (relative.back() == '\\') CreateDirectoryA((*folder / relative).c_str(), nullptr);
    const std::string path = *folder / (relative.back() == '\\' ? relative.substr(0, relative.size() - 1) : relative);
    editor::LoadOptions options = {0, 0x10202, 1, 0, 1, 1, 1};
    SendMessageA(window->view(), editor::kMsgOpenFileInEditor, reinterpret_cast<WPARAM>(&options),
                 reinterpret_cast<LPARAM>(path.c_str()));
    Pump(*window, editor_test::kSettleMs);
    EXPECT_TRUE(NoticeHas(*window, GetParam().noticePart)) << std::string(path);
    EXPECT_TRUE(NoticeHas(*window, L"Cannot open"));
    EXPECT_EQ(window->documentCount(), 1u);
    EXPECT_EQ(window->activeDocument().path, *folder / "KEEP.CBL");
    EXPECT_TRUE(IsWindowVisible(window->frame()));
}

INSTANTIATE_TEST_SUITE_P(Editor, UnreadableFile,
                         testing::Values(Unreadable{"missing", "MISSING.CBL", L"MISSING.CBL"},
                                         Unreadable{"missing_folder", "NOWHERE\\A.CBL", L"A.CBL"},
                                         Unreadable{"folder", "ADIR.CBL\\", L"ADIR.CBL"}),
                         [](const testing::TestParamInfo<Unreadable>& info) { return std::string(info.param.name); });

TEST_F(EditorFiles, BinaryFileIsShownWithANoticeAndAnsweredWithinTheCapacity) {
    std::string bytes("MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0\r\nsecond\r\n", 24);
    OpenFine("TOOL.EXE", bytes);
    EXPECT_TRUE(NoticeHas(*window, L"NUL bytes"));
    ASSERT_EQ(window->documentCount(), 1u);
    EXPECT_EQ(window->activeDocument().lines.size(), 2u);
    std::string raw;
    EXPECT_EQ(LineText(window->view(), 2, kLineCapacity, &raw), "second");
    // The first line's bytes as far as a C string goes, within capacity 3.
    EXPECT_EQ(LineText(window->view(), 1, 3, &raw), "MZ");
    EXPECT_EQ(raw[2], '\0');
    EXPECT_EQ(raw[3], kPoisonByte) << "written past the request's capacity";
}

TEST_F(EditorFiles, VeryLongLineIsShownWholeAndAnsweredCut) {
    std::string line = "           COPY LONGNAME.";
    line.resize(kLongLineBytes, 'X');
    OpenFine("LONG.CBL", line + "\r\nshort\r\n");
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(window->view(), SB_HORZ, &info));
    EXPECT_GE(static_cast<std::size_t>(info.nMax), kLongLineBytes) << "the view cannot reach the line's end";
    Type({VK_END});
    EXPECT_EQ(window->activeDocument().CaretColumn(), kLongLineBytes + 1);
    EXPECT_GT(window->activeDocument().firstVisibleCell, 0u) << "the view did not follow the caret";

    std::string raw;
    const std::string answer = LineText(window->view(), 1, kLineCapacity, &raw);
    EXPECT_EQ(answer, line.substr(0, kLineCapacity - 1));
    EXPECT_EQ(raw[kLineCapacity], kPoisonByte);
}

TEST_F(EditorFiles, TooLargeFileIsRefusedWithANotice) {
    const std::string path = *folder / "HUGE.DAT";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    size.QuadPart = static_cast<LONGLONG>(standin::kMaxDocumentBytes) + 1;
    SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    CloseHandle(file);
    EXPECT_FALSE(window->OpenDocument(path));
    EXPECT_TRUE(NoticeHas(*window, L"more than the 64 MB"));
    EXPECT_EQ(window->documentCount(), 1u);
}

TEST_F(EditorFiles, FileHeldByAWriterOpensAndIsNeverWritten) {
    const std::string bytes = "       01  HELD.\r\n";
    folder->AddFile("HELD.CBL", bytes);
    const std::string path = *folder / "HELD.CBL";
    const FILETIME before = LastWrite(path);
    // Another program writes it and lets others read only: the editor's
    // open succeeds only because it asks for nothing but reading.
    HANDLE writer = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    const bool opened = window->OpenDocument(path);
    CloseHandle(writer);
    ASSERT_TRUE(opened) << "the editor asked for more than reading";
    Type({VK_DOWN});
    window.reset();
    std::string after;
    std::wstring problem;
    ASSERT_TRUE(standin::ReadDocumentFile(path, &after, &problem));
    EXPECT_EQ(after, bytes);
    const FILETIME now = LastWrite(path);
    EXPECT_EQ(CompareFileTime(&before, &now), 0);
}

TEST_F(EditorFiles, DocumentDeletedWhileOpenKeepsItsTextAndSaysSo) {
    OpenFine("GONE.CBL", "           COPY DATEWORK.\r\n");
    OpenFine("OTHER.CBL", "       01  OTHER.\r\n");
    ASSERT_TRUE(DeleteFileA((*folder / "GONE.CBL").c_str()));
    RECT tab{};
    ASSERT_TRUE(TabCtrl_GetItemRect(window->tabs(), 0, &tab));
    ClickAt(window->tabs(), editor_test::CentreOf(tab));
    ASSERT_EQ(window->activeDocument().path, *folder / "GONE.CBL");
    EXPECT_TRUE(NoticeHas(*window, L"no longer on the disk"));
    EXPECT_EQ(editor_test::TabText(window->tabs(), 0), L"GONE.CBL (deleted)");
    std::string raw;
    EXPECT_EQ(LineText(window->view(), 1, kLineCapacity, &raw), "           COPY DATEWORK.");
}

TEST_F(EditorFiles, ShiftJisNameAndTextAreShownAndTheCaretStepsByCharacter) {
    OpenFine(kJapaneseName, std::string(kJapaneseLine) + "\r\n");
    // ソース表.CBL
    EXPECT_EQ(editor_test::TabText(window->tabs(), 0), L"\x30BD\x30FC\x30B9\x8868.CBL");
    EXPECT_EQ(editor_test::QueryDocumentPath(window->view()), *folder / kJapaneseName);
    std::wstring shown;
    std::vector<std::size_t> cells;
    for (const kardo_editor::Glyph& g : kardo_editor::LayOutLine(window->activeDocument().lines[0])) {
        shown.push_back(g.shown);
        cells.push_back(g.cells);
    }
    // "      *ソース表ｶﾅ"
    EXPECT_EQ(shown, L"      *\x30BD\x30FC\x30B9\x8868\xFF76\xFF85");
    EXPECT_EQ(cells, (std::vector<std::size_t>{1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1}));
    for (int i = 0; i < 8; ++i) Type({VK_RIGHT});
    // Past the seven ASCII bytes and onto 表's first byte, never between.
    EXPECT_EQ(window->activeDocument().caretByte, 7u + 2 * 1);
    EXPECT_EQ(window->activeDocument().CaretColumn(), 10u);
    Type({VK_RIGHT, VK_RIGHT, VK_RIGHT});
    EXPECT_EQ(window->activeDocument().caretByte, 15u);
    EXPECT_EQ(StatusText(window->statusBar(), kardo_editor::kCaretPart), L"Ln 1, Col 16");
}

}  // namespace

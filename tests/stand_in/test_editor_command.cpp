// kardo-editor with KARDO.dll, used as a person uses it: the caret moved
// with keys or a click, the command run with its shortcut, its toolbar
// button and its menu, then the new tab, the status bar and the trail read.
#include <ostream>

#include "editor_test_support.h"
#include "kardo-editor/ids.h"

using editor_test::EditorTest;
using editor_test::Pump;
using editor_test::Shown;
using plugin_test::FoundText;
using plugin_test::kDirectoryChangeFailed;
using plugin_test::kPropertiesTitle;
using plugin_test::NotFoundText;
using plugin_test::ProgressText;
using plugin_test::SearchInfoText;

namespace {

// Lines count from 1 and cells from 0: COPY stands on the fifth line of kProgram behind eleven
// spaces, so the status bar is expected to read Ln 5, Col 12.
constexpr std::int32_t kCopyLine = 5;
constexpr std::size_t kCopyColumn = 11;  // the cell of COPY's C
constexpr int kFileNameBox = 0x47C;      // cmb13 of the open dialog
// The place of COPY in this text is what kCopyLine and kCopyColumn give; a line added above it, or
// a changed indent, has to change them too.
constexpr char kProgram[] =
    "       IDENTIFICATION DIVISION.\r\n"
    "       PROGRAM-ID. PAYROLL.\r\n"
    "       DATA DIVISION.\r\n"
    "       WORKING-STORAGE SECTION.\r\n"
    "           COPY DATEWORK.\r\n"
    "       PROCEDURE DIVISION.\r\n"
    "           STOP RUN.\r\n";
constexpr char kCopybook[] = "       01  DATE-WORK.\r\n           05  DW-YEAR  PIC 9(4).\r\n";
// The plug-in's menu text, the shortcut beside it.
const std::wstring kMenuEntry = std::wstring(plugin_test::kMenuTextW) + L"\tCtrl+Shift+O";

// The whole search for DATEWORK from SRC, found in ..\COPY as .COB.
std::vector<std::wstring> ExpectedTrail() {
    // The order is the order of the search: four folders, .CBL tried before .COB in each, ending
    // at the first file found. The first two folders end in a backslash themselves, and the texts
    // for their files carry a second one before the name. ExpectDateworkOpened compares the whole
    // list, so an extra, missing or reordered message fails.
    const std::vector<std::string> texts = {
        SearchInfoText(16, "DATEWORK"),
        ProgressText(1, ".\\"),       NotFoundText(".\\\\DATEWORK.CBL"),  NotFoundText(".\\\\DATEWORK.COB"),
        ProgressText(2, "..\\"),      NotFoundText("..\\\\DATEWORK.CBL"), NotFoundText("..\\\\DATEWORK.COB"),
        ProgressText(3, ".\\COPY"),   NotFoundText(".\\COPY\\DATEWORK.CBL"), NotFoundText(".\\COPY\\DATEWORK.COB"),
        ProgressText(4, "..\\COPY"),  NotFoundText("..\\COPY\\DATEWORK.CBL"),
        "open: ..\\COPY\\DATEWORK.COB", FoundText("..\\COPY\\DATEWORK.COB"),
    };
    // The expected texts are code page 932 bytes, while the trail is read as wide text; both sides
    // must be wide to compare.
    std::vector<std::wstring> shown;
    for (const std::string& text : texts) shown.push_back(Shown(text));
    return shown;
}

// Puts the program and the copybook in sibling folders, SRC and COPY, so that a search from SRC
// has to go through ..\COPY. The members are public because the table of caret ways takes pointers
// to two of them from outside the class.
class EditorCommand : public EditorTest {
public:
    void SetUp() override {
        EditorTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this check the
        // lines below would go on with a fixture that is not ready.
        if (HasFatalFailure()) return;
        folder->AddFile("SRC\\PAYROLL.CBL", kProgram);
        folder->AddFile("COPY\\DATEWORK.COB", kCopybook);
        programPath = *folder / "SRC\\PAYROLL.CBL";
        copybookPath = *folder / "COPY\\DATEWORK.COB";
    }

    // The short way for tests that are not about the dialog. The count stays 1 because the file
    // takes the place of the untitled tab the editor starts with.
    void OpenProgram() {
        ASSERT_TRUE(window->OpenDocument(programPath));
        ASSERT_EQ(window->documentCount(), 1u);
        Pump(*window, editor_test::kSettleMs);
    }

    // File > Open... with its shortcut, the file's path typed into the
    // dialog's name box, then OK.
    void OpenProgramWithTheDialog() {
        int dialogs = 0;
        window->standIn().SetDialogHandler([&](HWND dialog) {
            ++dialogs;
            SetDlgItemTextA(dialog, kFileNameBox, programPath.c_str());
            // Posted, not sent: the OK waits in the queue until the handler has returned and the
            // dialog's own loop picks it up.
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        Type({VK_CONTROL, 'O'});
        ASSERT_TRUE(WaitFor([&] { return window->activeDocument().path == programPath; })) << "not opened";
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(window->documentCount(), 1u) << "the untitled tab should have made way";
        window->standIn().SetDialogHandler(nullptr);
        Pump(*window, editor_test::kSettleMs);
    }

    void CaretToCopyLineWithKeys() {
        Type({VK_CONTROL, VK_HOME});
        for (int i = 1; i < kCopyLine; ++i) Type({VK_DOWN});
        for (std::size_t i = 0; i < kCopyColumn; ++i) Type({VK_RIGHT});
    }

    // Adds a quarter of a cell and half a line to the cell's point before clicking; the caret must
    // then stand where the keys put it, at Col 12.
    void CaretToCopyLineWithClick() {
        POINT point = window->textView().PointOfCell(kCopyLine, kCopyColumn);
        point.x += window->textView().cellWidth() / 4;
        point.y += window->textView().lineHeight() / 2;
        ClickAt(window->view(), point);
    }

    // Fits a first run only: it expects exactly two tabs and a trail with one search in it. The
    // wait is an ASSERT since the checks after it read the second tab; those are EXPECTs, so one
    // run reports every difference.
    void ExpectDateworkOpened() {
        ASSERT_TRUE(WaitFor([&] { return window->documentCount() == 2; })) << "no tab was opened";
        EXPECT_EQ(editor_test::TabText(window->tabs(), 1), L"DATEWORK.COB");
        EXPECT_EQ(TabCtrl_GetCurSel(window->tabs()), 1);
        EXPECT_EQ(window->activeDocument().path, copybookPath);
        // The same path asked again by message, as the plug-in would ask, so the editor's own
        // record and its answer must agree.
        EXPECT_EQ(editor_test::QueryDocumentPath(window->view()), copybookPath);
        EXPECT_EQ(editor_test::QueryCaretLine(window->view()), 1);
        EXPECT_EQ(editor_test::StatusText(window->statusBar(), kardo_editor::kStatusTextPart),
                  Shown(FoundText("..\\COPY\\DATEWORK.COB")));
        EXPECT_EQ(editor_test::TrailTexts(window->trail()), ExpectedTrail());
    }

    std::string programPath;
    std::string copybookPath;
};

// A row of the table: the name ends up in the test's name, so it must be unique and made of
// letters, digits or underscores. The member pointer lets one test body run both ways of moving
// the caret.
struct CaretWay {
    const char* name;
    void (EditorCommand::*move)();
};
// GoogleTest finds this by argument lookup and prints the name; otherwise a failure would show the
// row as raw bytes.
void PrintTo(const CaretWay& way, std::ostream* os) { *os << way.name; }

class CaretToCopyLine : public EditorCommand, public testing::WithParamInterface<CaretWay> {};

TEST_P(CaretToCopyLine, ShortcutOpensTheCopybookInANewTab) {
    OpenProgramWithTheDialog();
    // An ASSERT in the helper ends only the helper; stop here, or the keys would go to whatever
    // tab is open.
    if (HasFatalFailure()) return;
    (this->*GetParam().move)();
    ASSERT_EQ(window->activeDocument().caretLine, kCopyLine);
    // CaretColumn counts from 1 and kCopyColumn from 0, so cell 11 is column 12.
    EXPECT_EQ(window->activeDocument().CaretColumn(), kCopyColumn + 1);
    EXPECT_EQ(editor_test::QueryCaretLine(window->view()), kCopyLine);
    EXPECT_EQ(editor_test::StatusText(window->statusBar(), kardo_editor::kCaretPart), L"Ln 5, Col 12");

    Type({VK_CONTROL, VK_SHIFT, 'O'});
    ExpectDateworkOpened();
    // The program's tab keeps its caret.
    EXPECT_EQ(editor_test::TabText(window->tabs(), 0), L"PAYROLL.CBL");
}

INSTANTIATE_TEST_SUITE_P(Editor, CaretToCopyLine,
                         testing::Values(CaretWay{"keys", &EditorCommand::CaretToCopyLineWithKeys},
                                         CaretWay{"click", &EditorCommand::CaretToCopyLineWithClick}),
                         [](const testing::TestParamInfo<CaretWay>& info) { return std::string(info.param.name); });

TEST_F(EditorCommand, ToolbarButtonRunsTheCommand) {
    OpenProgram();
    CaretToCopyLineWithKeys();
    RECT button{};
    // TB_GETRECT takes the command's id, not the button's index, and answers in the toolbar's
    // client coordinates, which ClickAt is given with the toolbar as target.
    ASSERT_TRUE(SendMessageW(window->toolbar(), TB_GETRECT, kardo_editor::kCommandPlugIn, reinterpret_cast<LPARAM>(&button)));
    ClickAt(window->toolbar(), editor_test::CentreOf(button));
    ExpectDateworkOpened();
}

TEST_F(EditorCommand, RunningAgainActivatesTheOpenTabWithTheCaretOnLine1) {
    OpenProgram();
    CaretToCopyLineWithKeys();
    Type({VK_CONTROL, VK_SHIFT, 'O'});
    ASSERT_TRUE(WaitFor([&] { return window->documentCount() == 2; }));
    Type({VK_DOWN});
    ASSERT_EQ(window->activeDocument().caretLine, 2);

    Type({VK_CONTROL, VK_SHIFT, VK_TAB});
    ASSERT_EQ(window->activeDocument().path, programPath);
    // The second run searches from the same COPY line only if the program's tab has kept its
    // caret.
    EXPECT_EQ(window->activeDocument().caretLine, kCopyLine);
    Type({VK_CONTROL, VK_SHIFT, 'O'});
    // Waits for the path, not the count: there are two tabs already, and the count must stay at
    // two.
    ASSERT_TRUE(WaitFor([&] { return window->activeDocument().path == copybookPath; }));
    EXPECT_EQ(window->documentCount(), 2u);
    EXPECT_EQ(window->activeDocument().caretLine, 1);
    EXPECT_EQ(editor_test::QueryCaretLine(window->view()), 1);
}

TEST_F(EditorCommand, MenuEntryShowsThePluginsTextAndTheShortcut) {
    EXPECT_EQ(editor_test::MenuText(window->menu(), kardo_editor::kCommandPlugIn), kMenuEntry);
}

TEST_F(EditorCommand, HoveringTheButtonShowsTheStatusHintAndATooltip) {
    RECT button{};
    ASSERT_TRUE(SendMessageW(window->toolbar(), TB_GETRECT, kardo_editor::kCommandPlugIn, reinterpret_cast<LPARAM>(&button)));
    const POINT point = editor_test::CentreOf(button);
    // First rests 200 pixels below the button, so that the next move enters the button afresh.
    editor_test::MovePointerTo(window->toolbar(), POINT{point.x, point.y + 200});
    Pump(*window, editor_test::kSettleMs);
    editor_test::MovePointerTo(window->toolbar(), point);
    EXPECT_TRUE(WaitFor([&] { return editor_test::StatusText(window->statusBar(), 0) == plugin_test::kStatusHintW; }))
        << "the status bar shows no hint";
    // A tooltip whose text callback gave nothing would not show at all.
    HWND tooltip = reinterpret_cast<HWND>(SendMessageW(window->toolbar(), TB_GETTOOLTIPS, 0, 0));
    // A tooltip comes up only after a delay, so its visibility is polled.
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(tooltip) != FALSE; })) << "no tooltip";
}

TEST_F(EditorCommand, CommandIsEnabledOnceTheFrameIsCreated) {
    EXPECT_TRUE(window->commandEnabled());
    EXPECT_FALSE(editor_test::MenuItemGreyed(window->menu(), kardo_editor::kCommandPlugIn));
    EXPECT_TRUE(SendMessageW(window->toolbar(), TB_ISBUTTONENABLED, kardo_editor::kCommandPlugIn, 0));
}

// The answer given to the confirmation box and whether the plug-in should then be uninstalled.
struct UninstallAnswer {
    const char* name;
    standin::MessageBoxAnswer answer;
    bool uninstalled;
};
void PrintTo(const UninstallAnswer& row, std::ostream* os) { *os << row.name; }

class Uninstall : public EditorCommand, public testing::WithParamInterface<UninstallAnswer> {};

TEST_P(Uninstall, ThroughTheMenuGreysTheCommandWhenConfirmed) {
    OpenProgram();
    CaretToCopyLineWithKeys();
    // SetUp deleted the settings key. Storing a value makes sure there is one, so that its absence
    // after Yes, and its presence after No, means something.
    plugin_test::StoreValue("Pass6", "C:\\KEEP");
    // Set before the menu is used, because the box is answered while the command is still running.
    window->standIn().SetMessageBoxAnswer(GetParam().answer);
    ChooseFromMenu('P', 'U');
    ASSERT_TRUE(WaitFor([&] { return !window->standIn().RecordsOf(standin::Request::Kind::MessageBox).empty(); }))
        << "no confirmation box";
    // The record tells that the box came up, not that the work after the answer is done.
    Pump(*window, editor_test::kSettleMs);
    const bool uninstalled = GetParam().uninstalled;
    EXPECT_EQ(plugin_test::KeyExists(), !uninstalled);
    EXPECT_EQ(window->commandEnabled(), !uninstalled);
    EXPECT_EQ(editor_test::MenuItemGreyed(window->menu(), kardo_editor::kCommandPlugIn), uninstalled);
    EXPECT_EQ(SendMessageW(window->toolbar(), TB_ISBUTTONENABLED, kardo_editor::kCommandPlugIn, 0) != 0, !uninstalled);

    // Forgets the messages so far, so that a status text found below can only come from the
    // shortcut or the click that follow.
    window->standIn().ClearRecords();
    Type({VK_CONTROL, VK_SHIFT, 'O'});
    RECT button{};
    SendMessageW(window->toolbar(), TB_GETRECT, kardo_editor::kCommandPlugIn, reinterpret_cast<LPARAM>(&button));
    ClickAt(window->toolbar(), editor_test::CentreOf(button));
    if (uninstalled) {
        // Greyed: neither the shortcut nor the button reaches the plug-in.
        Pump(*window, 500);
        EXPECT_TRUE(window->standIn().RecordsOf(standin::Request::Kind::StatusText).empty());
        EXPECT_EQ(window->documentCount(), 1u);
    } else {
        EXPECT_TRUE(WaitFor([&] { return window->documentCount() == 2; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, Uninstall,
                         testing::Values(UninstallAnswer{"yes", standin::MessageBoxAnswer::Yes, true},
                                         UninstallAnswer{"no", standin::MessageBoxAnswer::No, false}),
                         [](const testing::TestParamInfo<UninstallAnswer>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EditorCommand, PropertiesOpensThePluginsDialog) {
    std::vector<std::string> titles;
    window->standIn().SetDialogHandler([&](HWND dialog) {
        char title[64] = {};
        GetWindowTextA(dialog, title, sizeof title);
        titles.push_back(title);
        // Cancel is posted so that the handler returns first; the dialog then closes through its
        // own loop.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    ChooseFromMenu('P', 'P');
    ASSERT_TRUE(WaitFor([&] { return !titles.empty(); })) << "no dialog";
    Pump(*window, editor_test::kSettleMs);
    // Comparing the whole list also checks that the dialog came up just once.
    EXPECT_EQ(titles, std::vector<std::string>{kPropertiesTitle});
    EXPECT_EQ(window->standIn().dialogTimeouts(), 0);
    // A modal dialog disables its owner, so an enabled frame shows that the dialog is gone and the
    // editor can be used again.
    EXPECT_TRUE(IsWindowEnabled(window->frame()));
}

// With no document path the plug-in cannot change to the program's folder; it says so in a message
// box, opens no tab, and the editor stays up.
TEST_F(EditorCommand, UntitledTabAnswersAnEmptyPathAndTheCommandSurvivesIt) {
    ASSERT_EQ(window->documentCount(), 1u);
    EXPECT_EQ(editor_test::TabText(window->tabs(), 0), L"Untitled");
    EXPECT_EQ(editor_test::QueryDocumentPath(window->view()), "");
    Type({VK_CONTROL, VK_SHIFT, 'O'});
    ASSERT_TRUE(WaitFor([&] { return !window->standIn().RecordsOf(standin::Request::Kind::MessageBox).empty(); }));
    EXPECT_EQ(window->standIn().RecordsOf(standin::Request::Kind::MessageBox).front().text, kDirectoryChangeFailed);
    Pump(*window, editor_test::kSettleMs);
    EXPECT_EQ(window->documentCount(), 1u);
    EXPECT_TRUE(IsWindowVisible(window->frame()));
}

}  // namespace

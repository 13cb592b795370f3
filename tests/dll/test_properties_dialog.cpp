// The properties dialog, opened through PlugInProc from the stand-in host
// and driven for real: its edits filled, its buttons pressed, its keys
// typed, the folder browser answered.
#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_fixture.h"
#include "plugin_test_support.h"
#include "stand_in/stand_in_editor.h"

using plugin_test::kPlugInsKey;
using plugin_test::kPropertiesTitle;
using plugin_test::kSettingsKey;
using plugin_test::ReadValue;
using plugin_test::StoredValue;
using plugin_test::StoreValue;
using plugin_test::ValueCount;
using standin::Request;
using standin::StandInFrame;

namespace {

using plugin_test::kSettingsDialogRowCount;
constexpr int kRowCount = static_cast<int>(kSettingsDialogRowCount);
constexpr DWORD kStepMs = 50;
using Row = plugin_test::SettingsDialogRow;
constexpr const auto& kRows = plugin_test::kSettingsDialogRows;

std::string EditText(HWND dialog, int id) {
    char text[1024] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

bool IsFolderBrowser(HWND dialog) { return FindWindowExA(dialog, nullptr, WC_TREEVIEWA, nullptr) != nullptr; }

class PropertiesDialog : public plugin_test::PlugInTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlugInTest::SetUp());
        host.SetDialogTimeout(15000);
        editor = &host.Start();
    }
    void TearDown() override {
        PlugInTest::TearDown();
        if (madeVolatileParent) RegDeleteKeyA(HKEY_CURRENT_USER, kPlugInsKey);
    }

    // Opens the dialog through the editor's properties request and lets
    // `drive` act on it; every other dialog goes to `otherDialog`.
    void Run(std::function<void(HWND)> drive, std::function<void(HWND)> otherDialog = nullptr) {
        int seen = 0;
        host.SetDialogHandler([&](HWND dialog) {
            char title[64] = {};
            GetWindowTextA(dialog, title, sizeof title);
            if (std::strcmp(title, kPropertiesTitle) == 0) {
                ++seen;
                drive(dialog);
            } else if (otherDialog) {
                otherDialog(dialog);
            } else {
                ADD_FAILURE() << "unexpected dialog " << title;
                EndDialog(dialog, IDCANCEL);
            }
        });
        EXPECT_EQ(host.plugIn().PlugInProc(editor->view(), editor::kPropertiesRequest, 0, 0), TRUE);
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(host.dialogTimeouts(), 0) << "the dialog was left open";
    }

    // All 25 edits as the dialog shows them at its start; closed with Cancel.
    std::vector<std::string> ShownAtStart() {
        std::vector<std::string> shown;
        Run([&](HWND dialog) {
            for (const Row& row : kRows) shown.push_back(EditText(dialog, row.editId));
            SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        });
        return shown;
    }

    StandInFrame* editor = nullptr;
    bool madeVolatileParent = false;
};

TEST_F(PropertiesDialog, StartShowsTheStoredValuesAndDefaults) {
    // C:\ソース\表示: trail bytes 0x5C inside the characters.
    StoreValue("Pass1", "C:\\\x83\x5C\x81\x5B\x83\x58\\\x95\x5C\x8E\xA6");
    StoreValue("Pass2", "");  // stored empty: stays empty
    StoreValue("Pass9", "D:\\NINE");
    StoreValue("Pass20", "\\\\server\\share\\twenty");
    StoreValue("Ftype2", ".CPY");
    StoreValue("Ftype5", ".H");
    const std::vector<std::string> shown = ShownAtStart();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(kRowCount));
    const char* expected[kRowCount] = {"C:\\\x83\x5C\x81\x5B\x83\x58\\\x95\x5C\x8E\xA6",
                                       "",
                                       ".\\COPY",
                                       "..\\COPY",
                                       "..\\..\\COPY",
                                       "", "", "", "D:\\NINE", "", "", "", "", "", "", "", "", "", "",
                                       "\\\\server\\share\\twenty",
                                       ".CBL", ".CPY", "", "", ".H"};
    for (int i = 0; i < kRowCount; ++i) EXPECT_EQ(shown[i], expected[i]) << kRows[i].valueName;
}

TEST_F(PropertiesDialog, KeyThatCannotBeOpenedLeavesTheEditsEmptyAndOkStoresNothing) {
    // Under a volatile key no lasting key can be made, so the settings key
    // cannot be created.
    RegDeleteTreeA(HKEY_CURRENT_USER, kPlugInsKey);
    HKEY parent = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kPlugInsKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &parent, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(parent);
    madeVolatileParent = true;
    HKEY probe = nullptr;
    ASSERT_NE(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &probe, nullptr),
              ERROR_SUCCESS);

    bool allEmpty = true;
    Run([&](HWND dialog) {
        for (const Row& row : kRows) allEmpty = allEmpty && EditText(dialog, row.editId).empty();
        SetDlgItemTextA(dialog, 1000, "C:\\TYPED");
        SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_TRUE(allEmpty);
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key), ERROR_SUCCESS);
}

TEST_F(PropertiesDialog, OkStoresAll25ValuesCutToTheirEntries) {
    struct Typed {
        int row;  // 0-based
        std::string text;
        std::string stored;
    };
    const std::string seventy(70, 'a');
    const std::vector<Typed> typed = {
        {0, "C:\\\x83\x5C\x81\x5B\x83\x58", "C:\\\x83\x5C\x81\x5B\x83\x58"},  // C:\ソース
        {1, "", ""},                                                          // cleared
        {2, seventy, seventy.substr(0, 63)},                                 // row 3: 64 bytes
        {8, std::string(63, 'n'), std::string(63, 'n')},                     // row 9 fits whole
        {9, std::string(127, 't'), std::string(127, 't')},                   // row 10: 128 bytes
        {10, std::string(128, 'e'), std::string(127, 'e')},
        {12, seventy, seventy},  // row 13 takes 70 whole
        {20, ".CPY", ".CPY"},
        {21, ".ABCDE", ".ABCD"},  // six characters: five
        {22, "CBL", "CBL"},       // taken as typed, without a dot
        {23, "", ""},
    };
    std::vector<std::string> expected(kRowCount);
    Run([&](HWND dialog) {
        for (int i = 0; i < kRowCount; ++i) {
            expected[i] = "R" + std::to_string(i + 1);
            SetDlgItemTextA(dialog, kRows[i].editId, expected[i].c_str());
        }
        for (const Typed& t : typed) {
            SetDlgItemTextA(dialog, kRows[t.row].editId, t.text.c_str());
            expected[t.row] = t.stored;
        }
        SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(ValueCount(), static_cast<DWORD>(kRowCount));
    for (int i = 0; i < kRowCount; ++i) {
        SCOPED_TRACE(kRows[i].valueName);
        const StoredValue value = ReadValue(kRows[i].valueName);
        EXPECT_TRUE(value.exists);
        EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(value.data, expected[i]);
    }
    // They load back as stored: the cleared row stays empty, no default.
    EXPECT_EQ(ShownAtStart(), expected);
}

// How the dialog is closed, and whether that stores the edits.
struct CloseCase {
    const char* name;
    std::function<void(HWND dialog, HWND edit)> close;
    bool stores;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class Closing : public PropertiesDialog, public testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, StoresOnlyWhenConfirmed) {
    const CloseCase& c = GetParam();
    StoreValue("Pass1", "BEFORE");
    Run([&](HWND dialog) {
        HWND edit = GetDlgItem(dialog, 1003);
        SetDlgItemTextA(dialog, 1000, "AFTER");
        SetDlgItemTextA(dialog, 1003, "C:\\THREE");
        SetFocus(edit);
        c.close(dialog, edit);
    });
    EXPECT_EQ(ReadValue("Pass1").data, c.stores ? "AFTER" : "BEFORE");
    EXPECT_EQ(ReadValue("Pass3").exists, c.stores);
    EXPECT_EQ(ValueCount(), c.stores ? static_cast<DWORD>(kRowCount) : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Closing,
    testing::Values(
        CloseCase{"ok_button", [](HWND d, HWND) { SendMessageA(GetDlgItem(d, IDOK), BM_CLICK, 0, 0); }, true},
        CloseCase{"enter_in_an_edit", [](HWND, HWND e) { PostMessageA(e, WM_KEYDOWN, VK_RETURN, 0); }, true},
        CloseCase{"cancel_button", [](HWND d, HWND) { SendMessageA(GetDlgItem(d, IDCANCEL), BM_CLICK, 0, 0); },
                  false},
        CloseCase{"escape_in_an_edit", [](HWND, HWND e) { PostMessageA(e, WM_KEYDOWN, VK_ESCAPE, 0); }, false},
        CloseCase{"close_box", [](HWND d, HWND) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, false}));

// --- The command sees a change at once ---------------------------------------

TEST_F(PropertiesDialog, TheCommandUsesAChangeAtOnce) {
    plugin_test::TempFolder tree{"kardo_dialog"};
    const std::string library = tree.AddFolder("lib\\deep\\copybooks");
    tree.AddFile("lib\\deep\\copybooks\\ABC.CBL");
    const std::string documents = tree.AddFolder("work\\a\\b\\c");
    editor->SetDocument(documents + "\\MAIN.CBL", {"       COPY ABC."});

    // None of the default folders reaches the copybooks.
    host.RunCommand(*editor);
    EXPECT_TRUE(host.RecordsOf(Request::Kind::OpenFile).empty());

    Run([&](HWND dialog) {
        SetDlgItemTextA(dialog, 1007, library.c_str());
        SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    host.ClearRecords();
    host.RunCommand(*editor);
    const std::vector<Request> opened = host.RecordsOf(Request::Kind::OpenFile);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, library + "\\ABC.CBL");
}

// --- The folder browser ---------------------------------------------------------

// A folder on the desktop, which the browser lists under its root, with a
// name long enough that its path has exactly `pathBytes` bytes.
class DesktopFolder {
public:
    explicit DesktopFolder(std::size_t pathBytes) {
        char desktop[MAX_PATH] = {};
        SHGetFolderPathA(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop);
        const std::string prefix = std::string(desktop) + "\\kardo";
        name_ = "kardo" + std::string(pathBytes - prefix.size(), 'x');
        path_ = std::string(desktop) + "\\" + name_;
        plugin_test::RemoveTree(path_);
        made_ = CreateDirectoryA(path_.c_str(), nullptr) != FALSE;
    }
    ~DesktopFolder() {
        if (made_) plugin_test::RemoveTree(path_);
    }
    bool made() const { return made_; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }

private:
    std::string name_;
    std::string path_;
    bool made_ = false;
};

// Selects the root's child named `name` in the browser's tree; false when
// there is none.
bool SelectInTree(HWND browser, const std::string& name) {
    HWND tree = FindWindowExA(browser, nullptr, WC_TREEVIEWA, nullptr);
    HTREEITEM root = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    for (HTREEITEM item = reinterpret_cast<HTREEITEM>(
             SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
         item;
         item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                                        reinterpret_cast<LPARAM>(item)))) {
        char text[MAX_PATH] = {};
        TVITEMA tvi = {};
        tvi.mask = TVIF_TEXT;
        tvi.hItem = item;
        tvi.pszText = text;
        tvi.cchTextMax = sizeof text;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tvi));
        if (name == text) {
            SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
            return true;
        }
    }
    return false;
}

// The step after the browser has closed, run from a timer on the dialog's
// thread: the properties dialog's own loop is running again by then.
struct AfterBrowse {
    HWND browser = nullptr;
    std::function<void()> step;
};
AfterBrowse g_afterBrowse;

void CALLBACK AfterBrowseTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    if (IsWindow(g_afterBrowse.browser)) return;
    KillTimer(nullptr, timer);
    std::function<void()> step = std::move(g_afterBrowse.step);
    g_afterBrowse = AfterBrowse();
    if (step) step();
}

struct BrowseOutcome {
    int browsers = 0;
    bool selected = false;
    std::string shownAfterBrowse;  // row 5's edit once the browser has closed
};

// Opens the dialog, presses row 5's browse button, chooses `folderName`
// under the browser's root (or cancels the browser), then closes the
// properties dialog with OK or Cancel.
class Browsing : public PropertiesDialog {
protected:
    BrowseOutcome Browse(const std::string& folderName, bool choose, bool confirm) {
        BrowseOutcome outcome;
        auto onBrowser = [&](HWND browser) {
            ASSERT_TRUE(IsFolderBrowser(browser));
            ++outcome.browsers;
            if (choose) outcome.selected = SelectInTree(browser, folderName);
            PostMessageA(browser, WM_COMMAND, choose && outcome.selected ? IDOK : IDCANCEL, 0);
            HWND properties = FindWindowA("#32770", kPropertiesTitle);
            g_afterBrowse.browser = browser;
            g_afterBrowse.step = [&outcome, properties, confirm] {
                outcome.shownAfterBrowse = EditText(properties, 1005);
                SendMessageA(GetDlgItem(properties, confirm ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
            };
            SetTimer(nullptr, 0, kStepMs, AfterBrowseTimer);
        };
        Run([&](HWND dialog) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(1105, BN_CLICKED), 0); }, onBrowser);
        EXPECT_EQ(outcome.browsers, 1);
        if (choose) {
            EXPECT_TRUE(outcome.selected) << "the browser does not list " << folderName;
        }
        return outcome;
    }
};

struct BrowseCase {
    const char* name;
    bool choose;   // OK in the browser with the folder selected; else Cancel
    bool confirm;  // OK in the properties dialog; else Cancel
};

void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.name; }

class BrowseAndClose : public Browsing, public testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseAndClose, ChosenFolderShowsWholeAndStoresCutOnOk) {
    const BrowseCase& c = GetParam();
    DesktopFolder folder(100);
    ASSERT_TRUE(folder.made()) << folder.path();
    ASSERT_EQ(folder.path().size(), 100u);

    const BrowseOutcome outcome = Browse(folder.name(), c.choose, c.confirm);
    EXPECT_EQ(outcome.shownAfterBrowse, c.choose ? folder.path() : "..\\..\\COPY") << "the edit shows the whole path";
    const StoredValue stored = ReadValue("Pass5");
    if (c.confirm) {
        EXPECT_EQ(stored.data, c.choose ? folder.path().substr(0, 63) : "..\\..\\COPY");
    } else {
        EXPECT_FALSE(stored.exists) << "Cancel stores nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Browses, BrowseAndClose,
                         testing::Values(BrowseCase{"choose_then_ok", true, true},
                                         BrowseCase{"choose_then_cancel", true, false},
                                         BrowseCase{"browse_cancelled_then_ok", false, true}));

// A cancelled dialog keeps a browsed folder in memory: the command searches
// it until the next load of the settings.
TEST_F(Browsing, BrowsedFolderServesTheCommandUntilTheNextLoad) {
    DesktopFolder folder(48);
    ASSERT_TRUE(folder.made()) << folder.path();
    plugin_test::TempFolder tree{"kardo_dialog"};
    const std::string copybook = folder.path() + "\\ABC.CBL";
    plugin_test::WriteFileAt(copybook);
    editor->SetDocument(tree.AddFolder("work\\a\\b\\c") + "\\MAIN.CBL", {"       COPY ABC."});

    Browse(folder.name(), true, false);
    EXPECT_FALSE(ReadValue("Pass5").exists);
    host.ClearRecords();
    host.RunCommand(*editor);
    const std::vector<Request> opened = host.RecordsOf(Request::Kind::OpenFile);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, copybook);

    // A new frame reloads the settings: the browsed folder is gone.
    StandInFrame& second = host.CreateFrame();
    host.FrameCreated(second);
    host.ClearRecords();
    host.RunCommand(*editor);
    EXPECT_TRUE(host.RecordsOf(Request::Kind::OpenFile).empty());
}

}  // namespace

// PlugInProc as the editor calls it: the direct queries, the codes that go
// to a frame, and the uninstall with its confirmation box.
#include <windows.h>

#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "plugin_fixture.h"
#include "plugin_test_support.h"
#include "stand_in/stand_in_editor.h"

using plugin_test::KeyExists;
using plugin_test::kMenuText;
using plugin_test::kMenuTextW;
using plugin_test::kPoison;
using plugin_test::kUninstallQuestion;
using plugin_test::kVersionText;
using plugin_test::kVersionTextW;
using plugin_test::StoreValue;
using plugin_test::ValueCount;
using standin::Request;
using standin::MessageBoxAnswer;
using standin::StandInFrame;

namespace {

// Each test reaches the plug-in through Call. SetUp installs a handler that counts a dialog and
// cancels it at once, so a modal dialog cannot hold up a test and an unwanted one shows in
// dialogsShown.
class Queries : public plugin_test::PlugInTest {
protected:
    void SetUp() override {
        // Leaves SetUp at once if the base failed, so that host is not used half prepared.
        ASSERT_NO_FATAL_FAILURE(PlugInTest::SetUp());
        host.SetDialogHandler([this](HWND dialog) {
            ++dialogsShown;
            EndDialog(dialog, IDCANCEL);
        });
    }

    // The two parameters default to zero, as the request codes are mostly sent with a window and a
    // code alone.
    LRESULT Call(HWND window, UINT code, WPARAM wParam = 0, LPARAM lParam = 0) {
        return host.plugIn().PlugInProc(window, code, wParam, lParam);
    }

    // Raised by the handler from SetUp only; a test that sets its own handler no longer counts
    // here.
    int dialogsShown = 0;
};

// --- Text queries ----------------------------------------------------------

struct TextCase {
    const char* name;
    UINT code;
    // When false the query gets a null pointer and must report the size alone, whatever the
    // capacity says.
    bool withBuffer;
    // Counted in units with the terminator: bytes for the A codes, wchar_t for the W codes.
    WPARAM capacity;
    // Units of the full text plus its terminator, the same for every capacity: 22 bytes of menu
    // text give 23 even when 5 fit.
    LRESULT result;
    std::size_t copied;  // units written before the terminator
    const void* text;    // the full text, of which `copied` units are expected
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextQueries : public Queries, public testing::WithParamInterface<TextCase> {};

TEST_P(TextQueries, ResultAndBuffer) {
    const TextCase& c = GetParam();
    const bool wide = c.code == editor::kNameTextQueryW || c.code == editor::kVersionTextQueryW;
    // Capacities and counts are in units but the buffer is indexed in bytes, so the offsets below
    // are multiplied by this.
    const std::size_t unit = wide ? sizeof(wchar_t) : 1;
    unsigned char buffer[256];
    // The poison tells bytes that were never written from zeros that the query wrote.
    std::memset(buffer, kPoison, sizeof buffer);
    // No window is passed: the text queries have to be answered without a frame.
    const LRESULT result = Call(nullptr, c.code, c.capacity, c.withBuffer ? reinterpret_cast<LPARAM>(buffer) : 0);
    EXPECT_EQ(result, c.result);
    // Size-only and zero-capacity rows end here. With a capacity of 0 there is no room even for
    // the terminator, so the first byte must keep its poison.
    if (!c.withBuffer || c.capacity == 0) {
        EXPECT_EQ(buffer[0], kPoison) << "nothing may be written";
        return;
    }
    // For name_w_capacity_5 this compares 4 * 2 = 8 bytes; the terminator is then bytes 8 and 9,
    // and byte 10 must still be poison.
    EXPECT_EQ(std::memcmp(buffer, c.text, c.copied * unit), 0);
    for (std::size_t i = 0; i < unit; ++i) EXPECT_EQ(buffer[c.copied * unit + i], 0) << "terminator";
    // Nothing behind the terminator.
    EXPECT_EQ(buffer[(c.copied + 1) * unit], kPoison);
}

// With a buffer and a capacity above 0, copied is the smaller of capacity - 1 and result - 1. A
// capacity of 22 for the 23-byte menu text copies 21 bytes, while 100 copies all 22.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextQueries,
    testing::Values(
        TextCase{"name_a_size_only", editor::kNameTextQueryA, false, 100, 23, 0, kMenuText},
        TextCase{"name_a_whole", editor::kNameTextQueryA, true, 100, 23, 22, kMenuText},
        TextCase{"name_a_exact_fit", editor::kNameTextQueryA, true, 23, 23, 22, kMenuText},
        TextCase{"name_a_one_short", editor::kNameTextQueryA, true, 22, 23, 21, kMenuText},
        TextCase{"name_a_capacity_5_gives_COPY", editor::kNameTextQueryA, true, 5, 23, 4, kMenuText},
        TextCase{"name_a_capacity_1_only_terminator", editor::kNameTextQueryA, true, 1, 23, 0, kMenuText},
        TextCase{"name_a_capacity_0_writes_nothing", editor::kNameTextQueryA, true, 0, 23, 0, kMenuText},
        TextCase{"name_w_size_only", editor::kNameTextQueryW, false, 100, 14, 0, kMenuTextW},
        TextCase{"name_w_capacity_14_whole", editor::kNameTextQueryW, true, 14, 14, 13, kMenuTextW},
        TextCase{"name_w_capacity_5", editor::kNameTextQueryW, true, 5, 14, 4, kMenuTextW},
        TextCase{"name_w_capacity_0_writes_nothing", editor::kNameTextQueryW, true, 0, 14, 0, kMenuTextW},
        TextCase{"version_a_size_only", editor::kVersionTextQueryA, false, 100, 18, 0, kVersionText},
        TextCase{"version_a_whole_with_full_width_one", editor::kVersionTextQueryA, true, 64, 18, 17, kVersionText},
        // Bytes, not characters: the cut may keep a lead byte alone.
        TextCase{"version_a_cut_inside_a_character", editor::kVersionTextQueryA, true, 4, 18, 3, kVersionText},
        TextCase{"version_w_whole", editor::kVersionTextQueryW, true, 64, 12, 11, kVersionTextW},
        TextCase{"version_w_cut", editor::kVersionTextQueryW, true, 7, 12, 6, kVersionTextW}));

// --- Bitmap, mask colour and info, through the export ------------------------

TEST_F(Queries, NumberQueriesAnswerWithoutAFrame) {
    struct Case {
        UINT code;
        WPARAM wParam;
        LRESULT result;
    };
    // In the bitmap rows, bit 0x1 of wParam leads to an even id, which is a 24-pixel picture in
    // the toolbar table of test_resources.cpp; without it the id is odd and the picture has 16
    // pixels. The mask colour is grey in the rows with a bit of 0x30 set and 0 in the others.
    const Case cases[] = {
        {editor::kBitmapQuery, 0x0, 101},          {editor::kBitmapQuery, 0x1, 102},         {editor::kBitmapQuery, 0x10, 103},
        {editor::kBitmapQuery, 0x11, 104},         {editor::kBitmapQuery, 0x110, 105},       {editor::kBitmapQuery, 0x210, 107},
        {editor::kBitmapQuery, 0x310, 105},        {editor::kBitmapQuery, 0x30, 109},        {editor::kBitmapQuery, 0x320, 111},
        {editor::kBitmapQuery, 0x221, 114},        {editor::kBitmapQuery, 0x301, 102},       {editor::kMaskColorQuery, 0x10, 0x808080},
        {editor::kMaskColorQuery, 0x20, 0x808080}, {editor::kMaskColorQuery, 0x31, 0x808080}, {editor::kMaskColorQuery, 0x0, 0},
        {editor::kMaskColorQuery, 0x1, 0},         {editor::kMaskColorQuery, 0x300, 0},      {editor::kInfoValueQuery, 2, 7000},
        {editor::kInfoValueQuery, 3, 6000},        {editor::kInfoValueQuery, 5, 0},          {editor::kInfoValueQuery, 7, 0},
    };
    // Before the plug-in is created, with a frame, and after it is closed.
    for (int stage = 0; stage < 3; ++stage) {
        // The stages build on each other: frame 0 exists only once Start has run, and stage 2
        // closes the plug-in for that same frame.
        if (stage == 1) host.Start();
        if (stage == 2) host.PlugInClosed(host.frame(0));
        // Only stage 1 passes a real view; the answers must be the same with a null window.
        HWND window = stage == 1 ? host.frame(0).view() : nullptr;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " code " << c.code << " wParam 0x" << std::hex
                                            << c.wParam);
            EXPECT_EQ(Call(window, c.code, c.wParam), c.result);
        }
    }
}

// --- Codes answered by the frame --------------------------------------------

TEST_F(Queries, FrameCodesWithAFrame) {
    StandInFrame& editor = host.Start();
    struct Case {
        UINT code;
        LRESULT result;
    };
    // Both ends of the plug-in range, one code beyond each end, and the extremes of UINT. The
    // properties and uninstall codes are left out because they open a box.
    for (const Case& c : {Case{editor::kFirstPlugInCode, TRUE}, Case{editor::kReservedPlugInCode, TRUE}, Case{editor::kLastPlugInCode, FALSE},
                          Case{editor::kFirstPlugInCode - 1, FALSE}, Case{editor::kLastPlugInCode + 1, FALSE}, Case{0, FALSE},
                          Case{0xFFFFFFFFu, FALSE}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Call(editor.view(), c.code, 1, 1), c.result);
    }
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_TRUE(host.RecordsOf(Request::Kind::MessageBox).empty());
}

TEST_F(Queries, FrameCodesWithoutAFrameAnswerZeroAndShowNothing) {
    // Unlike the list in the test above, this one holds the two codes that would open a dialog or
    // a message box if a frame were found.
    const UINT codes[] = {editor::kFirstPlugInCode, editor::kPropertiesRequest, editor::kReservedPlugInCode, editor::kUninstallRequest,
                          editor::kLastPlugInCode, editor::kFirstPlugInCode - 1, editor::kLastPlugInCode + 1};
    StandInFrame& framed = host.Start();
    StandInFrame& unframed = host.CreateFrame();  // its frame window never had FrameCreated
    // The stored value and the Yes answer are bait: an uninstall that got through would delete the
    // key, and the KeyExists check at the end would fail.
    StoreValue("Pass1", "kept");
    host.SetMessageBoxAnswer(MessageBoxAnswer::Yes);
    for (UINT code : codes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Call(unframed.view(), code), 0);
        // The parent is the frame window: the frame window itself has none.
        EXPECT_EQ(Call(framed.frame(), code), 0);
    }
    // The view is still passed after this, but no plug-in frame is left to answer for it.
    host.PlugInClosed(framed);
    for (UINT code : codes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Call(framed.view(), code), 0);
    }
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_TRUE(host.RecordsOf(Request::Kind::MessageBox).empty());
    EXPECT_TRUE(KeyExists());
}

TEST_F(Queries, PropertiesRequestAnswersTrueAfterTheDialog) {
    StandInFrame& editor = host.Start();
    // TRUE does not mean that OK was pressed: the handler from SetUp ends the dialog with
    // IDCANCEL.
    EXPECT_EQ(Call(editor.view(), editor::kPropertiesRequest), TRUE);
    EXPECT_EQ(dialogsShown, 1);
    // Shows that the handler ended the dialog, not the host's timeout.
    EXPECT_EQ(host.dialogTimeouts(), 0);
}

// --- Uninstall -----------------------------------------------------------------

TEST_F(Queries, UninstallAnsweredNoKeepsTheKey) {
    StandInFrame& editor = host.Start();
    StoreValue("Pass1", "C:\\SRC");
    StoreValue("Ftype1", ".CPY");
    // Has to be set before the request, as the call returns only when the box has been answered.
    host.SetMessageBoxAnswer(MessageBoxAnswer::No);
    EXPECT_EQ(Call(editor.view(), editor::kUninstallRequest), FALSE);

    const std::vector<Request> boxes = host.RecordsOf(Request::Kind::MessageBox);
    // Fatal, because boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, kMenuText);
    EXPECT_EQ(boxes[0].text, kUninstallQuestion);
    EXPECT_EQ(boxes[0].value, static_cast<std::uint32_t>(IDNO));
    EXPECT_TRUE(KeyExists());
    EXPECT_EQ(ValueCount(), 2u);
}

TEST_F(Queries, UninstallAnsweredYesRemovesTheKeyAndALaterFrameMakesItAgainEmpty) {
    StandInFrame& editor = host.Start();
    StoreValue("Pass1", "C:\\SRC");
    // An empty value is stored as well, so the removal has to cope with one.
    StoreValue("Pass2", "");
    StoreValue("Ftype1", ".CPY");
    host.SetMessageBoxAnswer(MessageBoxAnswer::Yes);
    EXPECT_EQ(Call(editor.view(), editor::kUninstallRequest), TRUE);
    ASSERT_EQ(host.RecordsOf(Request::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(host.RecordsOf(Request::Kind::MessageBox)[0].value, static_cast<std::uint32_t>(IDYES));
    EXPECT_FALSE(KeyExists());

    // A second uninstall finds no key and still reports TRUE.
    EXPECT_EQ(Call(editor.view(), editor::kUninstallRequest), TRUE);

    StandInFrame& second = host.CreateFrame();
    host.FrameCreated(second);
    EXPECT_TRUE(KeyExists());
    // The new frame creates the key but writes no defaults into it.
    EXPECT_EQ(ValueCount(), 0u);

    // The defaults are in force again: the dialog shows them.
    std::string first, secondRow, extension;
    // Replaces the counting handler and copies the texts out while the dialog's controls still
    // exist. Row 2 has the id 1002, as 1001 is not used.
    host.SetDialogHandler([&](HWND dialog) {
        char text[128] = {};
        GetDlgItemTextA(dialog, 1000, text, sizeof text);
        first = text;
        GetDlgItemTextA(dialog, 1002, text, sizeof text);
        secondRow = text;
        GetDlgItemTextA(dialog, 1051, text, sizeof text);
        extension = text;
        EndDialog(dialog, IDCANCEL);
    });
    // Returns after the dialog has ended, so the three strings are filled when they are compared.
    EXPECT_EQ(Call(second.view(), editor::kPropertiesRequest), TRUE);
    EXPECT_EQ(first, ".\\");
    EXPECT_EQ(secondRow, "..\\");
    EXPECT_EQ(extension, ".CBL");
}

// The stand-in host's timeout of a dialog ends with the dialog: once the box
// is answered and gone, no timer of it comes due.
TEST_F(Queries, DialogTimeoutEndsWithItsDialog) {
    constexpr DWORD kTimeoutMs = 100;
    StandInFrame& editor = host.Start();
    // Must come before the request, so that the box is opened under the short timeout.
    host.SetDialogTimeout(kTimeoutMs);
    host.SetMessageBoxAnswer(MessageBoxAnswer::No);
    EXPECT_EQ(Call(editor.view(), editor::kUninstallRequest), FALSE);
    const std::vector<Request> boxes = host.RecordsOf(Request::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    // The handle is dead from here on and serves only as a number to compare timer ids with.
    EXPECT_FALSE(IsWindow(boxes[0].window));

    // Three timeouts long, 300 ms, so a timer left behind would certainly be due.
    Sleep(3 * kTimeoutMs);
    MSG msg;
    bool timerOfTheBox = false;
    // Windows makes WM_TIMER when the queue is read, so nothing has to be pumped during the Sleep.
    // The null window lets in timers of all windows of this thread and those without a window.
    while (PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        // For WM_TIMER wParam is the timer's id; a timer of the box is known by having the box's
        // window handle as its id.
        if (msg.wParam == reinterpret_cast<WPARAM>(boxes[0].window)) timerOfTheBox = true;
    }
    EXPECT_FALSE(timerOfTheBox);
    EXPECT_EQ(host.dialogTimeouts(), 0);
}

}  // namespace

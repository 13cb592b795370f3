// The real DLL under an editor that answers badly: buffers without a
// terminator, paths at and past MAX_PATH, absurd caret lines, and an editor
// that ignores every request. The plug-in must neither crash nor read or
// write past its buffers, and must still come to a sound result.
#include <windows.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_fixture.h"
#include "plugin_test_support.h"
#include "stand_in/stand_in_editor.h"

using plugin_test::FoundText;
using plugin_test::kDirectoryChangeFailed;
using plugin_test::kLineCapacity;
using plugin_test::kMaxCandidateBytes;
using plugin_test::kMenuTextResult;
using plugin_test::kMessageBoxCaption;
using plugin_test::NotFoundText;
using plugin_test::ProgressText;
using plugin_test::SearchInfoText;
using plugin_test::TempFolder;
using plugin_test::TextsOf;
using standin::Request;
using standin::StandInFrame;

namespace {

// On the defaults: ".\" first, ".CBL" first.
class HostileHost : public plugin_test::PlugInTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlugInTest::SetUp());
        host.SetDialogTimeout(5000);
    }

    // The editor's document: a file in the test's folder, unless a path is given.
    StandInFrame& StartWithLine(const std::string& line, const std::string& path = std::string()) {
        StandInFrame& editor = host.Start();
        editor.SetDocument(path.empty() ? folder / "PROG.CBL" : path, {line});
        host.ClearRecords();
        return editor;
    }
    std::vector<Request::Kind> Kinds() const {
        std::vector<Request::Kind> kinds;
        for (const Request& r : host.records()) kinds.push_back(r.kind);
        return kinds;
    }

    TempFolder folder{"kardo_hostile_host"};
};

// 256 bytes without a zero: the plug-in reads 255 of them and no more.
TEST_F(HostileHost, FullLineBufferWithoutTerminator) {
    const std::string line = "COPY " + std::string(kLineCapacity - 5, 'A');
    standin::Quirks quirks;
    quirks.omitTerminators = true;
    host.SetQuirks(quirks);
    StandInFrame& editor = StartWithLine(line);

    host.RunCommand(editor);

    const std::vector<Request> lines = host.RecordsOf(Request::Kind::LineText);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].text.size(), kLineCapacity);  // the host did fill the whole buffer
    const std::string name(kLineCapacity - 1 - 5, 'A');
    const std::vector<std::string> texts = TextsOf(host, Request::Kind::StatusText);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], SearchInfoText(5, name));
    EXPECT_EQ(texts[1], ProgressText(1, ".\\"));
    const std::string candidate = (".\\\\" + name + ".CBL").substr(0, kMaxCandidateBytes);
    EXPECT_EQ(texts[2], NotFoundText(candidate));
}

// A short line and a short path without a terminator: the plug-in's own
// buffers must hold zeros behind them, or the name would run on into
// whatever the stack held ("COPY ABC" has no full stop to end it).
TEST_F(HostileHost, ShortTextsWithoutTerminator) {
    folder.AddFile("ABC.CBL");
    standin::Quirks quirks;
    quirks.omitTerminators = true;
    host.SetQuirks(quirks);
    StandInFrame& editor = StartWithLine("       COPY ABC");

    host.RunCommand(editor);

    EXPECT_TRUE(host.RecordsOf(Request::Kind::MessageBox).empty());
    EXPECT_STRCASEEQ(plugin_test::CurrentDirectory().c_str(), folder.path().c_str());
    const std::vector<std::string> texts = TextsOf(host, Request::Kind::StatusText);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], SearchInfoText(12, "ABC"));
    EXPECT_EQ(texts[2], FoundText(".\\\\ABC.CBL"));
}

// MAX_PATH bytes without a zero: the plug-in ends the path inside its
// buffer, which drops the last byte, here a '\'. Had it read on past its
// buffer, that '\' would have been the cut and the folder a wrong one.
TEST_F(HostileHost, DocumentPathOfMaxPathBytesWithoutTerminator) {
    folder.AddFile("ABC.CBL");
    const std::string prefix = folder.path() + "\\";
    const std::string path = prefix + std::string(MAX_PATH - prefix.size() - 1, 'N') + "\\";
    ASSERT_EQ(path.size(), static_cast<std::size_t>(MAX_PATH));
    standin::Quirks quirks;
    quirks.omitTerminators = true;
    host.SetQuirks(quirks);
    StandInFrame& editor = StartWithLine("       COPY ABC.", path);

    host.RunCommand(editor);

    EXPECT_TRUE(host.RecordsOf(Request::Kind::MessageBox).empty());
    EXPECT_STRCASEEQ(plugin_test::CurrentDirectory().c_str(), folder.path().c_str());
    const std::vector<Request> opened = host.RecordsOf(Request::Kind::OpenFile);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, ".\\\\ABC.CBL");
}

// A path far longer than MAX_PATH, which the host cuts to MAX_PATH - 1
// bytes: its folder does not exist, so the directory change fails, the
// message box says so, and the search goes on where the process was.
TEST_F(HostileHost, DocumentPathFarLongerThanMaxPath) {
    folder.AddFile("ABC.CBL");
    std::string path = folder.path();
    while (path.size() < 4 * MAX_PATH) path += "\\SUB";
    path += "\\PROG.CBL";
    StandInFrame& editor = StartWithLine("       COPY ABC.", path);
    ASSERT_TRUE(SetCurrentDirectoryA(folder.path().c_str()));

    host.RunCommand(editor);

    const std::vector<Request> boxes = host.RecordsOf(Request::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kDirectoryChangeFailed);
    EXPECT_EQ(boxes[0].caption, kMessageBoxCaption);
    EXPECT_STRCASEEQ(plugin_test::CurrentDirectory().c_str(), folder.path().c_str());
    const std::vector<std::string> texts = TextsOf(host, Request::Kind::StatusText);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], SearchInfoText(12, "ABC"));
    EXPECT_EQ(texts[2], FoundText(".\\\\ABC.CBL"));
}

// Entry points called with windows that are no editor's: none, and a handle
// that names no window. Nothing is found for them, before the plug-in is
// created and while it runs; the queries that need no frame still answer.
TEST_F(HostileHost, WindowsThatAreNoWindows) {
    const standin::PlugInExports& plugin = host.plugIn();
    HWND const bogus = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0xDEADBEE0u));
    for (int stage = 0; stage < 2; ++stage) {
        SCOPED_TRACE(stage == 0 ? "before the plug-in is created" : "while it runs");
        if (stage == 1) StartWithLine("       COPY ABC.");
        for (HWND window : {static_cast<HWND>(nullptr), bogus}) {
            SCOPED_TRACE(window ? "bogus handle" : "no window");
            BOOL checked = 0x5A;
            EXPECT_FALSE(plugin.QueryStatus(window, &checked));
            EXPECT_EQ(checked, 0x5A);
            plugin.OnCommand(window);
            plugin.OnEvents(window, editor::kCommandRefreshEvent, 0);
            plugin.OnEvents(window, editor::kFrameClosedEvent, 0);
            EXPECT_EQ(plugin.PlugInProc(window, editor::kPropertiesRequest, 0, 0), 0);
            EXPECT_EQ(plugin.PlugInProc(window, editor::kUninstallRequest, 0, 0), 0);
            EXPECT_EQ(plugin.PlugInProc(window, editor::kNameTextQueryA, 0, 0), kMenuTextResult);
        }
        EXPECT_TRUE(host.records().empty());
    }
    // The editor's own frame is still there and still works.
    EXPECT_TRUE(HasFrame(host.frame(0).view()));
}

struct CaretCase {
    const char* name;
    std::int32_t line;
    bool readsLine;
};

void PrintTo(const CaretCase& c, std::ostream* os) { *os << c.name; }

class HostileCaret : public HostileHost, public testing::WithParamInterface<CaretCase> {};

// Below 1 the command ends after the directory change, quietly; a line far
// past the document's end is asked for as given and reads as empty.
TEST_P(HostileCaret, LineNumber) {
    const CaretCase& c = GetParam();
    StandInFrame& editor = StartWithLine("       COPY ABC.");
    editor.SetCaretLine(c.line);

    host.RunCommand(editor);

    EXPECT_STRCASEEQ(plugin_test::CurrentDirectory().c_str(), folder.path().c_str());
    EXPECT_TRUE(host.RecordsOf(Request::Kind::MessageBox).empty());
    const std::vector<Request> lines = host.RecordsOf(Request::Kind::LineText);
    const std::vector<std::string> texts = TextsOf(host, Request::Kind::StatusText);
    if (!c.readsLine) {
        EXPECT_TRUE(lines.empty());
        EXPECT_TRUE(texts.empty());
        return;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value, static_cast<std::uint32_t>(c.line));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), SearchInfoText(0, ""));
    EXPECT_EQ(texts.back(), NotFoundText("..\\..\\COPY\\.COB"));
}

INSTANTIATE_TEST_SUITE_P(Edges, HostileCaret,
                         testing::Values(CaretCase{"minus_one", -1, false}, CaretCase{"zero", 0, false},
                                         CaretCase{"int32_max", std::numeric_limits<std::int32_t>::max(), true}),
                         [](const testing::TestParamInfo<CaretCase>& info) { return std::string(info.param.name); });

// An editor that answers 0 to everything and writes nothing: the version
// reads as 0 (an old editor: the frame comes at once), the path as empty
// (the directory change fails and says so) and the caret line as 0 (the
// command ends). Nothing is read from buffers the editor never filled.
TEST_F(HostileHost, EditorThatIgnoresEveryRequest) {
    standin::Quirks quirks;
    quirks.ignoreRequests = true;
    host.SetQuirks(quirks);
    StandInFrame& editor = host.CreateFrame();
    editor.SetDocument(folder / "PROG.CBL", {"       COPY ABC."});
    host.PlugInCreated(editor);
    BOOL checked = FALSE;
    EXPECT_TRUE(host.plugIn().QueryStatus(editor.view(), &checked));
    host.FrameCreated(editor);
    host.plugIn().OnEvents(editor.view(), editor::kCommandRefreshEvent, 0);
    EXPECT_EQ(Kinds(), (std::vector<Request::Kind>{Request::Kind::HostVersion, Request::Kind::CommandUpdate}));
    host.ClearRecords();

    host.RunCommand(editor);

    EXPECT_EQ(Kinds(), (std::vector<Request::Kind>{Request::Kind::DocumentPath, Request::Kind::MessageBox,
                                                       Request::Kind::CaretPosition}));
    const std::vector<Request> boxes = host.RecordsOf(Request::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kDirectoryChangeFailed);
    EXPECT_EQ(host.dialogTimeouts(), 0);
}

}  // namespace

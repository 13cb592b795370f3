// The open-referenced-file command through the real DLL: real folders and
// files in a temporary tree, the plug-in's settings in the real registry,
// and every status text compared byte for byte in code page 932.
#include <windows.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_fixture.h"
#include "plugin_test_support.h"
#include "stand_in/stand_in_editor.h"

using plugin_test::CurrentDirectory;
using plugin_test::FoundText;
using plugin_test::kDirectoryChangeFailed;
using plugin_test::kLineCapacity;
using plugin_test::kMaxCandidateBytes;
using plugin_test::kMessageBoxCaption;
using plugin_test::NotFoundText;
using plugin_test::ProgressSquaresText;
using plugin_test::ProgressText;
using plugin_test::RemoveTree;
using plugin_test::SearchInfoText;
using plugin_test::TextsOf;
using standin::Request;
using standin::StandInFrame;

namespace {

using Values = std::map<std::string, std::string>;

// Every directory empty but the ones given, and the other values as given.
Values OnlyDirectories(const std::map<int, std::string>& directories, const Values& others = {}) {
    Values values = others;
    for (int k = 1; k <= 20; ++k) values["Pass" + std::to_string(k)] = "";
    for (const auto& d : directories) values["Pass" + std::to_string(d.first)] = d.second;
    return values;
}

class Command : public plugin_test::PlugInTest {
protected:
    void TearDown() override {
        PlugInTest::TearDown();
        for (const std::string& extra : extraTrees) RemoveTree(extra);
    }

    // Paths below the temporary tree.
    std::string At(const std::string& relative) const { return tree / relative; }
    void Folder(const std::string& relative) { tree.AddFolder(relative); }
    void File(const std::string& relative) { tree.AddFile(relative); }

    // Stores values in the plug-in's key; the frame reads them at creation.
    void Settings(const Values& values) {
        for (const auto& value : values) plugin_test::StoreValue(value.first, value.second);
    }

    // Starts the plug-in with a document and runs the command once; a test
    // that stopped the host gets the DLL loaded again.
    void Run(const std::string& documentPath, const std::vector<std::string>& lines, std::int32_t caretLine = 1) {
        if (!host.plugInModule()) {
            ASSERT_NO_FATAL_FAILURE(LoadPlugIn());
        }
        StandInFrame& editor = host.Start();
        view = editor.view();
        editor.SetDocument(documentPath, lines);
        editor.SetCaretLine(caretLine);
        host.ClearRecords();
        host.RunCommand(editor);
    }

    std::vector<std::string> StatusTexts() const { return TextsOf(host, Request::Kind::StatusText); }
    std::vector<std::string> OpenedPaths() const { return TextsOf(host, Request::Kind::OpenFile); }

    plugin_test::TempFolder tree{"kardo-command"};
    HWND view = nullptr;
    std::vector<std::string> extraTrees;
};

const std::vector<std::string> kCopyAbc = {"           COPY ABC."};

// --- Settings, files and the caret line: the status trail -------------------

struct TrailCase {
    const char* name;
    Values settings;
    std::vector<std::string> folders;  // below the tree, besides those of the files
    std::vector<std::string> files;
    std::string documentFolder;        // below the tree
    std::string documentName;          // made there, with the lines as its bytes
    std::vector<std::string> lines;    // the caret is on the first
    std::vector<std::string> texts;    // the status texts, in order
    std::string opened;                // the file below the tree the editor is asked to open, or ""
};

void PrintTo(const TrailCase& c, std::ostream* os) { *os << c.name; }

// The default directories with the default extensions, none found.
std::vector<std::string> NothingFoundTrail(const std::string& name) {
    std::vector<std::string> texts = {SearchInfoText(16, name)};
    const std::string directories[] = {".\\", "..\\", ".\\COPY", "..\\COPY", "..\\..\\COPY"};
    for (int k = 1; k <= 5; ++k) {
        texts.push_back(ProgressText(k, directories[k - 1]));
        for (const char* extension : {".CBL", ".COB"}) {
            texts.push_back(NotFoundText(directories[k - 1] + "\\" + name + extension));
        }
    }
    return texts;
}

// 表 (0x95 0x5C) and ソ (0x83 0x5C) end in the byte of '\'.
const std::string kHyo = "\x95\x5C";                              // 表
const std::string kSource = "\x83\x5C\x81\x5B\x83\x58";           // ソース
const std::string kHyoji = "\x95\x5C\x8E\xA6";                    // 表示
const std::string kLongDirectory = ".\\" + std::string(118, 'D');  // 120 bytes
const std::string kLongestDirectory = ".\\" + std::string(kMaxCandidateBytes - 2, 'D');  // the longest candidate

// COPY 表示. from a document in 表: found in 表\COPY.
std::vector<std::string> JapaneseTrail() {
    return {SearchInfoText(16, kHyoji),
            ProgressText(1, ".\\"), NotFoundText(".\\\\" + kHyoji + ".CBL"), NotFoundText(".\\\\" + kHyoji + ".COB"),
            ProgressText(2, "..\\"), NotFoundText("..\\\\" + kHyoji + ".CBL"), NotFoundText("..\\\\" + kHyoji + ".COB"),
            ProgressText(3, ".\\COPY"), FoundText(".\\COPY\\" + kHyoji + ".CBL")};
}

const TrailCase kTrailCases[] = {
    {"walks_directories_then_extensions_in_order", {}, {}, {"COPY\\ABC.COB"}, "SRC", "PROG.CBL", kCopyAbc,
     {SearchInfoText(16, "ABC"),
      ProgressText(1, ".\\"), NotFoundText(".\\\\ABC.CBL"), NotFoundText(".\\\\ABC.COB"),
      ProgressText(2, "..\\"), NotFoundText("..\\\\ABC.CBL"), NotFoundText("..\\\\ABC.COB"),
      ProgressText(3, ".\\COPY"), NotFoundText(".\\COPY\\ABC.CBL"), NotFoundText(".\\COPY\\ABC.COB"),
      ProgressText(4, "..\\COPY"), NotFoundText("..\\COPY\\ABC.CBL"), FoundText("..\\COPY\\ABC.COB")},
     "COPY\\ABC.COB"},
    {"nothing_found_keeps_the_last_failure", {}, {}, {}, "SRC", "PROG.CBL", kCopyAbc, NothingFoundTrail("ABC"), ""},
    {"second_ten_directories_count_squares_from_one", OnlyDirectories({{11, ".\\"}, {20, ".\\X"}}), {}, {},
     "SRC", "PROG.CBL", kCopyAbc,
     {SearchInfoText(16, "ABC"),
      ProgressSquaresText(1, ".\\"), NotFoundText(".\\\\ABC.CBL"), NotFoundText(".\\\\ABC.COB"),
      ProgressSquaresText(10, ".\\X"), NotFoundText(".\\X\\ABC.CBL"), NotFoundText(".\\X\\ABC.COB")},
     ""},
    {"empty_extension_is_skipped_in_every_directory",
     OnlyDirectories({{1, ".\\"}, {2, "..\\"}}, {{"Ftype1", ""}, {"Ftype4", ".CPY"}}), {}, {}, "SRC", "PROG.CBL",
     kCopyAbc,
     {SearchInfoText(16, "ABC"),
      ProgressText(1, ".\\"), NotFoundText(".\\\\ABC.COB"), NotFoundText(".\\\\ABC.CPY"),
      ProgressText(2, "..\\"), NotFoundText("..\\\\ABC.COB"), NotFoundText("..\\\\ABC.CPY")},
     ""},
    {"every_directory_empty_leaves_the_search_info", OnlyDirectories({}), {}, {}, "SRC", "PROG.CBL", kCopyAbc,
     {SearchInfoText(16, "ABC")}, ""},
    {"folder_named_like_the_candidate_is_not_found", {}, {"SRC\\ABC.CBL"}, {"SRC\\ABC.COB"}, "SRC", "PROG.CBL",
     kCopyAbc,
     {SearchInfoText(16, "ABC"), ProgressText(1, ".\\"), NotFoundText(".\\\\ABC.CBL"), FoundText(".\\\\ABC.COB")},
     "SRC\\ABC.COB"},
    // 120 + "\" + "ABCDE" + ".CBL" = 130 bytes; the cut keeps 127, "ABCDE.",
    // which Windows opens as ABCDE.
    {"long_candidate_is_cut_to_127_bytes_and_tried_as_cut", OnlyDirectories({{12, kLongDirectory}}), {},
     {"SRC\\" + kLongDirectory.substr(2) + "\\ABCDE"}, "SRC", "PROG.CBL", {"COPY ABCDE."},
     {SearchInfoText(5, "ABCDE"), ProgressText(12, kLongDirectory), FoundText(kLongDirectory + "\\ABCDE.")},
     "SRC\\" + kLongDirectory.substr(2) + "\\ABCDE"},
    // The longest texts are shown whole: a 255-byte name (from a 300-byte
    // line), a 127-byte directory with ten squares, and a 127-byte candidate,
    // which the directory fills: the separator and the rest are cut.
    {"longest_status_texts_are_shown_whole", OnlyDirectories({{20, kLongestDirectory}}, {{"Ftype2", ""}}), {}, {},
     "SRC", "PROG.CBL", {std::string(300, 'N')},
     {SearchInfoText(0, std::string(255, 'N')), ProgressText(20, kLongestDirectory),
      NotFoundText(kLongestDirectory)},
     ""},
    // A document ソース.CBL in a folder 表: neither trail byte 0x5C is taken
    // for a separator, so the command works in 表 and finds 表\COPY\表示.CBL.
    {"japanese_document_in_a_folder_that_ends_in_0x5C", {}, {}, {kHyo + "\\COPY\\" + kHyoji + ".CBL"}, kHyo,
     kSource + ".CBL", {"           COPY " + kHyoji + "."}, JapaneseTrail(), kHyo + "\\COPY\\" + kHyoji + ".CBL"},
    // The same with 表 behind ソース. A cut at the last byte 0x5C leaves 表\ソース
    // and a lone lead byte, which names no folder; in the row above it leaves
    // 表\ and a lone lead byte, which Windows drops, so only this row shows it.
    {"japanese_document_whose_name_holds_a_0x5C", {}, {}, {kHyo + "\\COPY\\" + kHyoji + ".CBL"}, kHyo,
     kSource + kHyo + ".CBL", {"           COPY " + kHyoji + "."}, JapaneseTrail(),
     kHyo + "\\COPY\\" + kHyoji + ".CBL"},
    {"japanese_search_folder", OnlyDirectories({{1, ".\\" + kHyo}}), {}, {"SRC\\" + kHyo + "\\ABC.CBL"},
     "SRC", "PROG.CBL", kCopyAbc,
     {SearchInfoText(16, "ABC"), ProgressText(1, ".\\" + kHyo), FoundText(".\\" + kHyo + "\\ABC.CBL")},
     "SRC\\" + kHyo + "\\ABC.CBL"},
};

class Trail : public Command, public testing::WithParamInterface<TrailCase> {};

TEST_P(Trail, StatusTextsAndTheFileOpened) {
    const TrailCase& c = GetParam();
    Settings(c.settings);
    for (const std::string& folder : c.folders) Folder(folder);
    for (const std::string& file : c.files) File(file);
    std::string bytes;
    for (const std::string& line : c.lines) bytes += line + "\r\n";
    const std::string document = tree.AddFile(c.documentFolder + "\\" + c.documentName, bytes);
    Run(document, c.lines);

    // The document's folder is the current directory, and no box came up.
    EXPECT_EQ(CurrentDirectory(), At(c.documentFolder));
    EXPECT_TRUE(host.RecordsOf(Request::Kind::MessageBox).empty());
    EXPECT_EQ(StatusTexts(), c.texts);
    const std::vector<std::string> opened = OpenedPaths();
    if (c.opened.empty()) {
        EXPECT_TRUE(opened.empty());
        return;
    }
    ASSERT_EQ(opened.size(), 1u);
    // Relative to the current directory: the file meant, in its own folder.
    char full[MAX_PATH] = {};
    ASSERT_NE(GetFullPathNameA(opened[0].c_str(), MAX_PATH, full, nullptr), 0u);
    EXPECT_EQ(std::string(full), At(c.opened));
}

INSTANTIATE_TEST_SUITE_P(Cases, Trail, testing::ValuesIn(kTrailCases),
                         [](const testing::TestParamInfo<TrailCase>& info) { return std::string(info.param.name); });

// --- The other paths through the command -------------------------------------

TEST_F(Command, OpensTheCopybookBesideTheDocument) {
    Folder("SRC");
    File("SRC\\ABC.CBL");
    Run(At("SRC\\PROG.CBL"), {"       DATA DIVISION.", kCopyAbc[0]}, 2);

    EXPECT_EQ(CurrentDirectory(), At("SRC"));
    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{SearchInfoText(16, "ABC"), ProgressSquaresText(1, ".\\"),
                                                        FoundText(".\\\\ABC.CBL")}));
    const std::vector<Request> opens = host.RecordsOf(Request::Kind::OpenFile);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].text, ".\\\\ABC.CBL");
    // The block's first field is its size, as in Windows parameter blocks.
    const editor::LoadOptions& o = opens[0].options;
    EXPECT_EQ(o.field1, 28u);
    EXPECT_EQ(o.field2, 0x10202u);
    EXPECT_EQ(o.field3, 1u);
    EXPECT_EQ(o.field4, 0u);
    EXPECT_EQ(o.field5, 1u);
    EXPECT_EQ(o.field6, 1u);
    EXPECT_EQ(o.field7, 1u);

    // Every request goes to the window the host passed.
    for (const Request& r : host.records()) EXPECT_EQ(r.window, view);
    const std::vector<Request> pathRequests = host.RecordsOf(Request::Kind::DocumentPath);
    ASSERT_EQ(pathRequests.size(), 1u);
    EXPECT_EQ(pathRequests[0].value, 278u);  // request 278, selector -1 + 1 in the high half
    const std::vector<Request> lineRequests = host.RecordsOf(Request::Kind::LineText);
    ASSERT_EQ(lineRequests.size(), 1u);
    EXPECT_EQ(lineRequests[0].lineRequest.capacity, kLineCapacity);
    EXPECT_EQ(lineRequests[0].lineRequest.flags, 2u);
    EXPECT_EQ(lineRequests[0].lineRequest.lineNumber, 2u);
}

TEST_F(Command, DriveLetterNameIsTriedForEveryDirectory) {
    ASSERT_EQ(tree.path().find_first_of(". "), std::string::npos) << "the name would end early: " << tree.path();
    Folder("SRC");
    const std::string name = At("LIB\\ABC");
    Run(At("SRC\\PROG.CBL"), {"       COPY \"" + name + ".CBL\"."});

    std::vector<std::string> expected = {SearchInfoText(11, name)};
    const char* directories[] = {".\\", "..\\", ".\\COPY", "..\\COPY", "..\\..\\COPY"};
    for (int k = 0; k < 5; ++k) {
        expected.push_back(ProgressSquaresText(k + 1, directories[k]));
        expected.push_back(NotFoundText(name + ".CBL"));
        expected.push_back(NotFoundText(name + ".COB"));
    }
    EXPECT_EQ(StatusTexts(), expected);
}

TEST_F(Command, CaretLineZeroShowsNothingButChangesTheDirectory) {
    Folder("SRC");
    File("SRC\\ABC.CBL");
    Run(At("SRC\\PROG.CBL"), kCopyAbc, 0);

    EXPECT_EQ(CurrentDirectory(), At("SRC"));
    EXPECT_TRUE(StatusTexts().empty());
    EXPECT_TRUE(host.RecordsOf(Request::Kind::LineText).empty());
    EXPECT_TRUE(OpenedPaths().empty());
}

TEST_F(Command, UntitledDocumentShowsTheMessageBoxAndSearchesTheFormerDirectory) {
    Folder("ELSEWHERE");
    File("ELSEWHERE\\ABC.CBL");
    ASSERT_TRUE(SetCurrentDirectoryA(At("ELSEWHERE").c_str()));
    // Looked at while the box is up: no owner, one OK button.
    HWND owner = reinterpret_cast<HWND>(1);
    bool onlyOk = false;
    host.SetRecordObserver([&](const Request& r) {
        if (r.kind != Request::Kind::MessageBox) return;
        owner = GetWindow(r.window, GW_OWNER);
        onlyOk = GetDlgItem(r.window, IDOK) && !GetDlgItem(r.window, IDCANCEL) && !GetDlgItem(r.window, IDYES) &&
                 !GetDlgItem(r.window, IDNO);
    });
    Run("", {"COPY ABC."});

    const std::vector<Request>& records = host.records();
    const std::vector<Request> boxes = host.RecordsOf(Request::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, kMessageBoxCaption);
    EXPECT_EQ(boxes[0].text, kDirectoryChangeFailed);
    EXPECT_EQ(boxes[0].value, static_cast<std::uint32_t>(IDOK));
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(onlyOk);
    // The box comes before any status text.
    for (const Request& r : records) {
        if (r.kind == Request::Kind::MessageBox) break;
        EXPECT_NE(r.kind, Request::Kind::StatusText);
    }
    EXPECT_EQ(CurrentDirectory(), At("ELSEWHERE"));
    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{SearchInfoText(5, "ABC"), ProgressSquaresText(1, ".\\"),
                                                        FoundText(".\\\\ABC.CBL")}));
}

// A double-byte character whose second byte is 0x5C is no separator: the
// document's folder is still found, whether the name ends in such a
// character or holds one. (Folders and documents of such names on disk: the
// japanese_ rows above.)
TEST_F(Command, DocumentNameWithTrailByte5C) {
    Folder("SRC");
    File("SRC\\ABC.CBL");
    for (const char* document : {"SRC\\\x83\x5C\x81\x5B\x83\x58.CBL",  // SRC\ソース.CBL
                                 "SRC\\A\x95\x5C.CBL"}) {                  // SRC\A表.CBL
        SCOPED_TRACE(document);
        ASSERT_TRUE(SetCurrentDirectoryA(tree.path().c_str()));
        Run(At(document), kCopyAbc);
        EXPECT_EQ(CurrentDirectory(), At("SRC"));
        EXPECT_TRUE(host.RecordsOf(Request::Kind::MessageBox).empty());
        EXPECT_EQ(OpenedPaths(), std::vector<std::string>{".\\\\ABC.CBL"});
        host.Stop();
    }
}

// "C:" alone would be drive C's current directory; the root folder is meant.
TEST_F(Command, DocumentInTheRootFolderOfADrive) {
    const std::string folder = "kardo-root-" + std::to_string(GetCurrentProcessId());
    extraTrees.push_back("C:\\" + folder);
    ASSERT_TRUE(CreateDirectoryA(("C:\\" + folder).c_str(), nullptr));
    plugin_test::WriteFileAt("C:\\" + folder + "\\ABC.CBL");
    ASSERT_TRUE(SetCurrentDirectoryA(tree.path().c_str()));
    Settings(OnlyDirectories({{1, ".\\" + folder}}));
    Run("C:\\PROG.CBL", kCopyAbc);

    EXPECT_EQ(CurrentDirectory(), "C:\\");
    EXPECT_TRUE(host.RecordsOf(Request::Kind::MessageBox).empty());
    EXPECT_EQ(OpenedPaths(), std::vector<std::string>{".\\" + folder + "\\ABC.CBL"});
}

// Paths of 128 bytes and more, up to the longest a Windows editor writes.
TEST_F(Command, LongDocumentPaths) {
    for (std::size_t folderLength : {std::size_t{140}, std::size_t{200}}) {
        SCOPED_TRACE(folderLength);
        const std::string folder = At(std::string(folderLength - tree.path().size() - 1, 'L'));
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        plugin_test::WriteFileAt(folder + "\\ABC.CBL");
        const std::string document = folder + "\\" + std::string(MAX_PATH - 2 - folder.size(), 'P');
        ASSERT_EQ(document.size(), static_cast<std::size_t>(MAX_PATH - 1));
        Run(document, kCopyAbc);
        EXPECT_EQ(CurrentDirectory(), folder);
        EXPECT_TRUE(host.RecordsOf(Request::Kind::MessageBox).empty());
        EXPECT_EQ(OpenedPaths(), std::vector<std::string>{".\\\\ABC.CBL"});
        host.Stop();
    }
}

}  // namespace

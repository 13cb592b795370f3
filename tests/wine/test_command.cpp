// The open-referenced-file command through the real DLL: real folders and
// files in a temporary tree, the plug-in's settings in the real registry,
// and every status text compared byte for byte in code page 932.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_test_support.h"
#include "registry_key.h"
#include "stand_in_host.h"

using plugin_test::CurrentDirectory;
using plugin_test::FoundText;
using plugin_test::kDirectoryChangeFailed;
using plugin_test::kSettingsKey;
using plugin_test::NotFoundText;
using plugin_test::ProgressSquaresText;
using plugin_test::RemoveTree;
using plugin_test::SearchInfoText;
using plugin_test::TextsOf;
using standin::HostRecord;
using standin::StandInEditor;
using standin::StandInHost;

namespace {

// Gives a test its own folder tree and a clean settings key, then runs the command in this
// process. The current directory and the registry key are shared state: the first belongs to the
// whole process, the second to the user, so two runs at the same time would disturb each other.
class Command : public testing::Test {
protected:
    void SetUp() override {
        // Values left by an aborted run would replace the defaults that several tests count on.
        plugin_test::DeleteSettingsKey();
        // Must be saved before a test or the command changes it, since TearDown goes back to it.
        savedDirectory = CurrentDirectory();
        char temp[MAX_PATH] = {};
        ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
        // The process id keeps apart runs of different processes, the counter the tests within one
        // process.
        static int counter = 0;
        root = std::string(temp) + "kardo-command-" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(++counter);
        ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr)) << root;
    }

    void TearDown() override {
        host.Stop();
        // Windows does not remove a folder that is a process's current directory, and the command
        // leaves the process inside the tree, so this comes before the removal.
        SetCurrentDirectoryA(savedDirectory.c_str());
        RemoveTree(root);
        for (const std::string& extra : extraTrees) RemoveTree(extra);
        plugin_test::DeleteSettingsKey();
    }

    // Paths below the temporary tree.
    std::string At(const std::string& relative) const { return root + "\\" + relative; }
    // Creates one level, so parents must be made first. A failed ASSERT in this or another helper
    // returns from the helper alone; the test itself goes on.
    void Folder(const std::string& relative) {
        // A recognizable value, so that the failure message tells a real error code from a stale
        // one.
        SetLastError(0xdeadbeef);
        ASSERT_TRUE(CreateDirectoryA(At(relative).c_str(), nullptr)) << relative << " error " << GetLastError();
    }
    void File(const std::string& relative) { CreateFileAt(At(relative)); }
    static void CreateFileAt(const std::string& path) {
        // CREATE_NEW fails if the file is already there, which exposes a tree that was not fresh.
        // Share mode 0 shuts out other openers until the handle is closed below.
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
        CloseHandle(file);
    }

    // Stores values in the plug-in's key; the frame reads them at creation.
    void Settings(const std::map<std::string, std::string>& values) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        standin::ScopedKey guard(key);
        for (const auto& value : values) {
            // The size counts the terminator, as REG_SZ data should. An empty text is therefore
            // stored as one zero byte, which differs from an absent value: empty switches an entry
            // off, absent brings its default back.
            ASSERT_EQ(RegSetValueExA(key, value.first.c_str(), 0, REG_SZ,
                                     reinterpret_cast<const BYTE*>(value.second.c_str()),
                                     static_cast<DWORD>(value.second.size() + 1)),
                      ERROR_SUCCESS);
        }
    }
    // Every directory empty but the ones given.
    void OnlyDirectories(const std::map<int, std::string>& directories) {
        std::map<std::string, std::string> values;
        // All twenty are written, because an absent one would fall back to its default and join
        // the search.
        for (int k = 1; k <= 20; ++k) values["Pass" + std::to_string(k)] = "";
        for (const auto& d : directories) values["Pass" + std::to_string(d.first)] = d.second;
        // Adds to the key without deleting other values, so this and a separate call of Settings
        // can be combined in either order.
        Settings(values);
    }

    // Starts the plug-in with a document and runs the command once.
    void Run(const std::string& documentPath, const std::vector<std::string>& lines, std::int32_t caretLine = 1) {
        // A test may call this more than once, so the DLL is loaded just when no module is held.
        // Settings must be stored before the call.
        if (!host.pluginModule()) {
            std::string error;
            ASSERT_TRUE(host.LoadPlugin(standin::PluginPathBesideExecutable(), &error)) << error;
        }
        StandInEditor& editor = host.Start();
        view = editor.view();
        editor.SetDocument(documentPath, lines);
        editor.SetCaretLine(caretLine);
        // Drops whatever the start and the document setup recorded, so the records that the tests
        // count come from the command alone.
        host.ClearRecords();
        host.RunCommand(editor);
    }

    std::vector<std::string> StatusTexts() const { return TextsOf(host, HostRecord::Kind::StatusText); }
    std::vector<std::string> OpenedPaths() const { return TextsOf(host, HostRecord::Kind::OpenFile); }

    StandInHost host;
    // Set by Run and null until then; tests compare it with the window in the records.
    HWND view = nullptr;
    std::string root;
    std::string savedDirectory;
    // Full paths of folders made outside the temporary tree, which TearDown removes as well.
    std::vector<std::string> extraTrees;
};

// Eleven blanks and "COPY " take 16 bytes, hence the position 16 in the expected texts.
const std::vector<std::string> kCopyAbc = {"           COPY ABC."};

TEST_F(Command, OpensTheCopybookBesideTheDocument) {
    Folder("SRC");
    File("SRC\\ABC.CBL");
    Run(At("SRC\\PROG.CBL"), {"       DATA DIVISION.", kCopyAbc[0]}, 2);

    EXPECT_EQ(CurrentDirectory(), At("SRC"));
    // The directory already ends in a backslash and a separator is still added, so the path has
    // two in a row.
    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{SearchInfoText(16, "ABC"), ProgressSquaresText(1, ".\\"),
                                                        FoundText(".\\\\ABC.CBL")}));
    const std::vector<HostRecord> opens = host.RecordsOf(HostRecord::Kind::OpenFile);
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
    for (const HostRecord& r : host.records()) EXPECT_EQ(r.window, view);
    const std::vector<HostRecord> pathRequests = host.RecordsOf(HostRecord::Kind::DocumentPath);
    ASSERT_EQ(pathRequests.size(), 1u);
    EXPECT_EQ(pathRequests[0].value, 278u);  // request 278, selector -1 + 1 in the high half
    const std::vector<HostRecord> lineRequests = host.RecordsOf(HostRecord::Kind::LineText);
    ASSERT_EQ(lineRequests.size(), 1u);
    EXPECT_EQ(lineRequests[0].lineRequest.capacity, 256u);
    EXPECT_EQ(lineRequests[0].lineRequest.flags, 2u);
    EXPECT_EQ(lineRequests[0].lineRequest.lineNumber, 2u);
}

TEST_F(Command, WalksDirectoriesThenExtensionsInOrder) {
    Folder("SRC");
    // A sibling of SRC. Seen from the document's folder it is "..\COPY", the fourth default
    // directory, so six misses in three directories and one more for .CBL come before the hit.
    Folder("COPY");
    File("COPY\\ABC.COB");
    Run(At("SRC\\PROG.CBL"), kCopyAbc);

    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{
                                 SearchInfoText(16, "ABC"),
                                 ProgressSquaresText(1, ".\\"),
                                     NotFoundText(".\\\\ABC.CBL"), NotFoundText(".\\\\ABC.COB"),
                                 ProgressSquaresText(2, "..\\"),
                                     NotFoundText("..\\\\ABC.CBL"), NotFoundText("..\\\\ABC.COB"),
                                 ProgressSquaresText(3, ".\\COPY"),
                                     NotFoundText(".\\COPY\\ABC.CBL"), NotFoundText(".\\COPY\\ABC.COB"),
                                 ProgressSquaresText(4, "..\\COPY"),
                                     NotFoundText("..\\COPY\\ABC.CBL"), FoundText("..\\COPY\\ABC.COB"),
                             }));
    EXPECT_EQ(OpenedPaths(), std::vector<std::string>{"..\\COPY\\ABC.COB"});
}

TEST_F(Command, NothingFoundKeepsTheLastFailure) {
    Folder("SRC");
    Run(At("SRC\\PROG.CBL"), kCopyAbc);

    const std::vector<std::string> texts = StatusTexts();
    // One search-info text, five default directories with a progress text each, and two extensions
    // tried in each of the five.
    ASSERT_EQ(texts.size(), 1u + 5u + 10u);
    EXPECT_EQ(texts.back(), NotFoundText("..\\..\\COPY\\ABC.COB"));
    EXPECT_TRUE(OpenedPaths().empty());
    EXPECT_TRUE(host.RecordsOf(HostRecord::Kind::MessageBox).empty());
}

TEST_F(Command, SecondTenDirectoriesCountSquaresFromOne) {
    Folder("SRC");
    // Entries 11 and 20 show (11 - 1) % 10 + 1 = 1 and (20 - 1) % 10 + 1 = 10 squares. The empty
    // entries between them leave no progress text.
    OnlyDirectories({{11, ".\\"}, {20, ".\\X"}});
    Run(At("SRC\\PROG.CBL"), kCopyAbc);

    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{
                                 SearchInfoText(16, "ABC"),
                                 ProgressSquaresText(1, ".\\"),
                                     NotFoundText(".\\\\ABC.CBL"), NotFoundText(".\\\\ABC.COB"),
                                 ProgressSquaresText(10, ".\\X"),
                                     NotFoundText(".\\X\\ABC.CBL"), NotFoundText(".\\X\\ABC.COB"),
                             }));
}

TEST_F(Command, EmptyExtensionIsSkippedInEveryDirectory) {
    Folder("SRC");
    // The first extension is switched off, the second keeps its default .COB, and the fourth is
    // added, so .COB and then .CPY are tried.
    Settings({{"Ftype1", ""}, {"Ftype4", ".CPY"}});
    OnlyDirectories({{1, ".\\"}, {2, "..\\"}});
    Run(At("SRC\\PROG.CBL"), kCopyAbc);

    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{
                                 SearchInfoText(16, "ABC"),
                                 ProgressSquaresText(1, ".\\"),
                                     NotFoundText(".\\\\ABC.COB"), NotFoundText(".\\\\ABC.CPY"),
                                 ProgressSquaresText(2, "..\\"),
                                     NotFoundText("..\\\\ABC.COB"), NotFoundText("..\\\\ABC.CPY"),
                             }));
}

TEST_F(Command, EveryDirectoryEmptyLeavesTheSearchInfo) {
    Folder("SRC");
    // Without a directory there is no candidate to report, so the search info stays as the last
    // text.
    OnlyDirectories({});
    Run(At("SRC\\PROG.CBL"), kCopyAbc);
    EXPECT_EQ(StatusTexts(), std::vector<std::string>{SearchInfoText(16, "ABC")});
}

TEST_F(Command, DriveLetterNameIsTriedForEveryDirectory) {
    // The extracted name ends at the first full stop or blank, so a temporary path holding one of
    // them would break the expected texts for a reason unrelated to the command.
    ASSERT_EQ(root.find_first_of(". "), std::string::npos) << "the name would end early: " << root;
    Folder("SRC");
    const std::string name = At("LIB\\ABC");
    // The colon of the drive is at index 14 and the position three before it, at 11. From there
    // the blank and the quote are skipped, and the name runs up to the full stop before CBL.
    Run(At("SRC\\PROG.CBL"), {"       COPY \"" + name + ".CBL\"."});

    std::vector<std::string> expected = {SearchInfoText(11, name)};
    const char* directories[] = {".\\", "..\\", ".\\COPY", "..\\COPY", "..\\..\\COPY"};
    for (int k = 0; k < 5; ++k) {
        expected.push_back(ProgressSquaresText(k + 1, directories[k]));
        // No directory is put before a name that has a drive, so the same two candidates come back
        // under all five progress texts.
        expected.push_back(NotFoundText(name + ".CBL"));
        expected.push_back(NotFoundText(name + ".COB"));
    }
    EXPECT_EQ(StatusTexts(), expected);
}

TEST_F(Command, CaretLineZeroShowsNothingButChangesTheDirectory) {
    Folder("SRC");
    // The copybook exists, so a search made by mistake would show up as an opened file.
    File("SRC\\ABC.CBL");
    Run(At("SRC\\PROG.CBL"), kCopyAbc, 0);

    EXPECT_EQ(CurrentDirectory(), At("SRC"));
    EXPECT_TRUE(StatusTexts().empty());
    EXPECT_TRUE(host.RecordsOf(HostRecord::Kind::LineText).empty());
    EXPECT_TRUE(OpenedPaths().empty());
}

TEST_F(Command, UntitledDocumentShowsTheMessageBoxAndSearchesTheFormerDirectory) {
    Folder("ELSEWHERE");
    File("ELSEWHERE\\ABC.CBL");
    // Changing to the folder of an untitled document fails, so the relative search paths start
    // from this folder.
    ASSERT_TRUE(SetCurrentDirectoryA(At("ELSEWHERE").c_str()));
    // Looked at while the box is up: no owner, one OK button.
    HWND owner = reinterpret_cast<HWND>(1);
    bool onlyOk = false;
    // The window must be examined from here, because its owner and buttons can no longer be
    // queried once the box is closed.
    host.SetRecordObserver([&](const HostRecord& r) {
        if (r.kind != HostRecord::Kind::MessageBox) return;
        owner = GetWindow(r.window, GW_OWNER);
        onlyOk = GetDlgItem(r.window, IDOK) && !GetDlgItem(r.window, IDCANCEL) && !GetDlgItem(r.window, IDYES) &&
                 !GetDlgItem(r.window, IDNO);
    });
    Run("", {"COPY ABC."});

    const std::vector<HostRecord>& records = host.records();
    const std::vector<HostRecord> boxes = host.RecordsOf(HostRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "KARDO");
    EXPECT_EQ(boxes[0].text, kDirectoryChangeFailed);
    EXPECT_EQ(boxes[0].value, static_cast<std::uint32_t>(IDOK));
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(onlyOk);
    // The box comes before any status text.
    for (const HostRecord& r : records) {
        // Stops at the box: status texts are expected after it, just not before.
        if (r.kind == HostRecord::Kind::MessageBox) break;
        EXPECT_NE(r.kind, HostRecord::Kind::StatusText);
    }
    EXPECT_EQ(CurrentDirectory(), At("ELSEWHERE"));
    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{SearchInfoText(5, "ABC"), ProgressSquaresText(1, ".\\"),
                                                        FoundText(".\\\\ABC.CBL")}));
}

TEST_F(Command, FolderNamedLikeTheCandidateIsNotFound) {
    Folder("SRC");
    // The name exists but is a folder, so a test for mere existence would end the walk here
    // instead of going on to .COB.
    Folder("SRC\\ABC.CBL");
    File("SRC\\ABC.COB");
    Run(At("SRC\\PROG.CBL"), kCopyAbc);
    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{SearchInfoText(16, "ABC"), ProgressSquaresText(1, ".\\"),
                                                        NotFoundText(".\\\\ABC.CBL"), FoundText(".\\\\ABC.COB")}));
}

TEST_F(Command, LongCandidateIsCutTo127BytesAndTriedAsCut) {
    const std::string folder(118, 'D');
    const std::string directory = ".\\" + folder;  // 120 bytes
    Folder("SRC");
    Folder("SRC\\" + folder);
    // 120 + "\" + "ABCDE" + ".CBL" = 130 bytes; the cut keeps "ABCDE.", which
    // Windows opens as ABCDE.
    File("SRC\\" + folder + "\\ABCDE");
    // Entry 12 is in the second ten and shows (12 - 1) % 10 + 1 = 2 squares.
    OnlyDirectories({{12, directory}});
    Run(At("SRC\\PROG.CBL"), {"COPY ABCDE."});

    const std::string cut = directory + "\\ABCDE.";
    ASSERT_EQ(cut.size(), 127u);
    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{SearchInfoText(5, "ABCDE"), ProgressSquaresText(2, directory),
                                                        FoundText(cut)}));
    // The path is handed on with its trailing full stop, although the file on disk has none.
    EXPECT_EQ(OpenedPaths(), std::vector<std::string>{cut});
}

// A double-byte character whose second byte is 0x5C is no separator: the
// document's folder is still found. (Only the document's name is double-byte:
// this Wine runs without a generated Unix locale, so it cannot create files
// with such names; the unit tests cover double-byte folders.)
TEST_F(Command, DocumentNameWithTrailByte5C) {
    Folder("SRC");
    File("SRC\\ABC.CBL");
    // Taking the last 0x5C byte for a separator would cut inside the character and give a folder
    // that does not exist. The documents themselves are not created; the command needs just their
    // path.
    for (const char* document : {"SRC\\\x83\x5C\x81\x5B\x83\x58.CBL",  // SRC\ソース.CBL
                                 "SRC\\A\x95\x5C.CBL"}) {                  // SRC\A表.CBL
        SCOPED_TRACE(document);
        // Resets the directory, so the second round cannot pass on what the first left behind.
        ASSERT_TRUE(SetCurrentDirectoryA(root.c_str()));
        Run(At(document), kCopyAbc);
        EXPECT_EQ(CurrentDirectory(), At("SRC"));
        EXPECT_TRUE(host.RecordsOf(HostRecord::Kind::MessageBox).empty());
        EXPECT_EQ(OpenedPaths(), std::vector<std::string>{".\\\\ABC.CBL"});
        host.Stop();
    }
}

// "C:" alone would be drive C's current directory; the root folder is meant.
TEST_F(Command, DocumentInTheRootFolderOfADrive) {
    const std::string folder = "kardo-root-" + std::to_string(GetCurrentProcessId());
    // Noted before the folder is made, so TearDown removes it even if a later step fails.
    extraTrees.push_back("C:\\" + folder);
    ASSERT_TRUE(CreateDirectoryA(("C:\\" + folder).c_str(), nullptr));
    CreateFileAt("C:\\" + folder + "\\ABC.CBL");
    // If drive C's current directory were kept instead of its root, the process would not end up
    // in "C:\" and the relative search path below would miss the folder.
    ASSERT_TRUE(SetCurrentDirectoryA(root.c_str()));
    OnlyDirectories({{1, ".\\" + folder}});
    Run("C:\\PROG.CBL", kCopyAbc);

    EXPECT_EQ(CurrentDirectory(), "C:\\");
    EXPECT_TRUE(host.RecordsOf(HostRecord::Kind::MessageBox).empty());
    EXPECT_EQ(OpenedPaths(), std::vector<std::string>{".\\" + folder + "\\ABC.CBL"});
}

// Paths of 128 bytes and more, up to the longest a Windows editor writes.
TEST_F(Command, LongDocumentPaths) {
    for (std::size_t folderLength : {std::size_t{140}, std::size_t{200}}) {
        SCOPED_TRACE(folderLength);
        // Pads the folder's full path to exactly folderLength bytes; the temporary root must be
        // shorter than that, or the unsigned subtraction wraps around.
        const std::string folder = At(std::string(folderLength - root.size() - 1, 'L'));
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        CreateFileAt(folder + "\\ABC.CBL");
        // Folder, separator and name add up to MAX_PATH - 1 = 259 bytes, which leaves one for the
        // terminator: 140 + 1 + 118, or 200 + 1 + 58.
        const std::string document = folder + "\\" + std::string(MAX_PATH - 2 - folder.size(), 'P');
        ASSERT_EQ(document.size(), static_cast<std::size_t>(MAX_PATH - 1));
        Run(document, kCopyAbc);
        EXPECT_EQ(CurrentDirectory(), folder);
        EXPECT_TRUE(host.RecordsOf(HostRecord::Kind::MessageBox).empty());
        EXPECT_EQ(OpenedPaths(), std::vector<std::string>{".\\\\ABC.CBL"});
        host.Stop();
    }
}

// The longest texts are shown whole: a 255-byte name (from a 300-byte line)
// in the search-info text, a 127-byte directory with ten squares, and a
// 127-byte candidate.
TEST_F(Command, LongestStatusTextsAreShownWhole) {
    Folder("SRC");
    // 2 + 125 = 127 bytes, so not even the separator fits behind it in a candidate.
    const std::string directory = ".\\" + std::string(125, 'D');
    OnlyDirectories({{20, directory}});
    // Leaves .CBL as the sole extension, so one candidate text is expected.
    Settings({{"Ftype2", ""}});
    // The line holds no keyword, so the name starts at position 0 and takes the first 255 of the
    // 300 bytes.
    Run(At("SRC\\PROG.CBL"), {std::string(300, 'N')});

    // The directory fills the candidate: the separator and the rest are cut.
    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{SearchInfoText(0, std::string(255, 'N')),
                                                        ProgressSquaresText(10, directory), NotFoundText(directory)}));
}

}  // namespace

// One document through the command's rule, over a real tree: a copybook in
// each of the five default folders, one nowhere, and the ways a document's
// bytes reach the rule (line ends, the 255-byte cut, UTF-16, binary).
// Natively existence is the resolver's; under Wine the files are opened as
// the command opens them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "check/rule/document_check.h"
#include "check_test_tree.h"
#include "core/bounded_string.h"
#include "core/stored_setting.h"
#ifdef _WIN32
#include "check/windows/file_existence_win.h"
#else
#include "check/windows/folder_resolver_posix.h"
#endif

using namespace kardo_check;
using kardo_check_test::TestTree;

namespace {

class Collected final : public LineResultSink {
public:
    void Line(const LineResult& result) override { lines.push_back(result); }
    void DocumentNote(const std::string& note) override { notes.push_back(note); }
    std::vector<LineResult> lines;
    std::vector<std::string> notes;
};

class CheckDocumentTest : public testing::Test {
protected:
    void SetUp() override {
        tree_.File("top/COPY/C5.CBL");
        tree_.File("top/mid/COPY/C4.COB");
        tree_.File("top/mid/C2.CBL");
        tree_.File("top/mid/doc/C1.CBL");
        tree_.File("top/mid/doc/COPY/C3.CBL");
        tree_.File("top/mid/doc/\xE3\x82\xBD.CBL");  // ソ.CBL (83 5C)
        tree_.File("top/mid/COPY/X.CPY");
        tree_.Folder("top/mid/doc/FOLDER.CBL");
        folder_ = tree_.Utf8("top/mid/doc");
        SetDefaultSettings(settings_);
        rules_.settings = &settings_;
        rules_.kinds = DefaultKinds();
    }

    std::vector<LineResult> Check(const std::string& bytes, DocumentOutcome expected = DocumentOutcome::kChecked) {
        const Collected sink = CheckIn(folder_, bytes, expected);
        EXPECT_TRUE(sink.notes.empty()) << sink.notes[0];
        return sink.lines;
    }

    // The document PROG.CBL in folder; mappings: --map, which only Linux reads.
    Collected CheckIn(const std::string& folder, const std::string& bytes,
                      DocumentOutcome expected = DocumentOutcome::kChecked,
                      std::vector<PathMapping> mappings = {}) {
#ifdef _WIN32
        WindowsFileExistence existence;
#else
        WindowsPathResolver existence(mappings);
#endif
        rules_.mappings = &mappings;
        Collected sink;
        EXPECT_EQ(CheckDocument(bytes, folder, folder + "/PROG.CBL", rules_, existence, sink), expected);
        rules_.mappings = nullptr;
        return sink;
    }

    TestTree tree_;
    std::string folder_;
    SearchSettingsBlock settings_;
    CheckRules rules_;
};

struct Expected {
    std::size_t line;
    const char* name;
    Existence outcome;
    const char* candidate;
    int tried;
};

void ExpectLines(const std::vector<LineResult>& lines, const std::vector<Expected>& expected) {
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(expected[i].line));
        EXPECT_EQ(lines[i].line, expected[i].line);
        EXPECT_TRUE(lines[i].isReference);
        EXPECT_EQ(lines[i].name, expected[i].name);
        EXPECT_EQ(lines[i].outcome, expected[i].outcome);
        EXPECT_EQ(lines[i].candidate, expected[i].candidate);
        EXPECT_EQ(lines[i].tried, expected[i].tried);
        EXPECT_EQ(lines[i].resolvedPath.empty(), expected[i].outcome != Existence::kExists);
    }
}

TEST_F(CheckDocumentTest, FindsEachDefaultFolderInTheWalksOrder) {
    const auto lines = Check(
        "       IDENTIFICATION DIVISION.\r\n"
        "       COPY C1.\r\n"
        "       COPY C2.\r\n"
        "       COPY C3.\r\n"
        "       COPY C4.\r\n"
        "       COPY C5.\r\n"
        "       COPY NOWHERE.\r\n"
        "       COPY FOLDER.\r\n"
        "       COPY \x83\x5C.\r\n");  // ソ: its trail byte is no separator
    ExpectLines(lines, {
                           {2, "C1", Existence::kExists, ".\\\\C1.CBL", 1},
                           {3, "C2", Existence::kExists, "..\\\\C2.CBL", 3},
                           {4, "C3", Existence::kExists, ".\\COPY\\C3.CBL", 5},
                           {5, "C4", Existence::kExists, "..\\COPY\\C4.COB", 8},
                           {6, "C5", Existence::kExists, "..\\..\\COPY\\C5.CBL", 9},
                           {7, "NOWHERE", Existence::kMissing, "", 10},
                           {8, "FOLDER", Existence::kMissing, "", 10},
                           {9, "\x83\x5C", Existence::kExists, ".\\\\\x83\x5C.CBL", 1},
                       });
    EXPECT_TRUE(std::filesystem::equivalent(kardo_check_test::PathOfUtf8(lines[3].resolvedPath),
                                            tree_.Path("top/mid/COPY/C4.COB")));
    EXPECT_TRUE(std::filesystem::equivalent(kardo_check_test::PathOfUtf8(lines[7].resolvedPath),
                                            tree_.Path("top/mid/doc/\xE3\x82\xBD.CBL")));
}

TEST_F(CheckDocumentTest, TrailListsEveryCandidateTried) {
    rules_.trail = true;
    const auto lines = Check("       COPY C4.\n");
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<std::string> expected = {".\\\\C4.CBL", ".\\\\C4.COB", "..\\\\C4.CBL", "..\\\\C4.COB",
                                               ".\\COPY\\C4.CBL", ".\\COPY\\C4.COB", "..\\COPY\\C4.CBL", "..\\COPY\\C4.COB"};
    ASSERT_EQ(lines[0].trail.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[0].trail[i].candidate, expected[i]);
        EXPECT_EQ(lines[0].trail[i].existence, i + 1 == expected.size() ? Existence::kExists : Existence::kMissing);
    }
}

TEST_F(CheckDocumentTest, LinesEndAtCrLfLfOrLoneCr) {
    const auto lines = Check("       COPY C1.\r       COPY C2.\r\n       COPY C3.\n\r       COPY C4.\n\n       COPY C5.");
    ExpectLines(lines, {
                           {1, "C1", Existence::kExists, ".\\\\C1.CBL", 1},
                           {2, "C2", Existence::kExists, "..\\\\C2.CBL", 3},
                           {3, "C3", Existence::kExists, ".\\COPY\\C3.CBL", 5},
                           {5, "C4", Existence::kExists, "..\\COPY\\C4.COB", 8},
                           {7, "C5", Existence::kExists, "..\\..\\COPY\\C5.CBL", 9},
                       });
}

TEST_F(CheckDocumentTest, LineIsCutAt255Bytes) {
    // "COPY " ends at byte 252 and the cut leaves "C1" of "C1ZZZ"; on the
    // next line the keyword lies wholly behind the cut.
    const std::string cutName = std::string(248, ' ') + "COPY C1ZZZ.\n";
    const std::string keywordBehind = std::string(251, ' ') + "COPY C2.\n";
    const auto lines = Check(cutName + keywordBehind + "       COPY C3.\n");
    ExpectLines(lines, {
                           {1, "C1", Existence::kExists, ".\\\\C1.CBL", 1},
                           {3, "C3", Existence::kExists, ".\\COPY\\C3.CBL", 5},
                       });
}

TEST_F(CheckDocumentTest, Utf16WithMarkIsTextAndNulBytesOtherwiseBinary) {
    const std::string text = "       COPY C1.\r\n       COPY C2.\r\n";
    std::string utf16le = "\xFF\xFE";
    for (const char c : text) utf16le += std::string{c, '\0'};
    ExpectLines(Check(utf16le), {
                                    {1, "C1", Existence::kExists, ".\\\\C1.CBL", 1},
                                    {2, "C2", Existence::kExists, "..\\\\C2.CBL", 3},
                                });
    EXPECT_TRUE(Check(text + std::string("\0\x01", 2), DocumentOutcome::kBinary).empty());
    // Shift-JIS, the default: the bytes as they are.
    ExpectLines(Check(text), {
                                 {1, "C1", Existence::kExists, ".\\\\C1.CBL", 1},
                                 {2, "C2", Existence::kExists, "..\\\\C2.CBL", 3},
                             });
}

TEST_F(CheckDocumentTest, OnlyTheKindsAskedForAreReferences) {
    rules_.warnings = false;
    const std::string document = "       CALL \"C1\".\n       COPY C2.\n       MOVE A TO B.\n";
    ExpectLines(Check(document), {{2, "C2", Existence::kExists, "..\\\\C2.CBL", 3}});
    rules_.kinds = KindBit(ReferenceKind::kCall);
    const auto lines = Check(document);
    ExpectLines(lines, {{1, "C1", Existence::kExists, ".\\\\C1.CBL", 1}});
    EXPECT_EQ(lines[0].kind, ReferenceKind::kCall);
}

TEST_F(CheckDocumentTest, WarningsRideOnTheirLinesAndNeverChangeTheAnswer) {
    // X.CPY lies in ..\COPY: the name as written exists, the rule's does not.
    const auto lines = Check("       COPY X.CPY.\n       copy C1.\n       COPY C1.\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].isReference);
    EXPECT_EQ(lines[0].name, "X");
    EXPECT_EQ(lines[0].outcome, Existence::kMissing);
    ASSERT_EQ(lines[0].warnings.size(), 1u);
    EXPECT_EQ(lines[0].warnings[0].kind, WarningKind::kForeignExtension);
    EXPECT_NE(lines[0].warnings[0].message.find("..\\COPY\\X.CPY"), std::string::npos) << lines[0].warnings[0].message;
    EXPECT_FALSE(lines[1].isReference);
    ASSERT_EQ(lines[1].warnings.size(), 1u);
    EXPECT_EQ(lines[1].warnings[0].kind, WarningKind::kKeywordCase);
    EXPECT_TRUE(lines[2].warnings.empty());
    EXPECT_EQ(lines[2].outcome, Existence::kExists);
}

// A comment, a literal, the end of IO-PCB: left out (the walk not even
// started) but handed on as noise, of the kinds asked for only; kept, each is
// checked as any other line, with the same answer.
TEST_F(CheckDocumentTest, NoiseIsLeftOutUnlessKeptAndKeepsItsAnswer) {
    const std::string document =
        "      *COPY C1.\n"
        "           DISPLAY \"COPY C2\".\n"
        "           CALL 'CBLTDLI' USING IO-PCB C3.\n"
        "           DISPLAY \"CALL C4\".\n"
        "           COPY C5.\n"
        "           DISPLAY \"COPY 'C1'\".\n";
    const auto leftOut = Check(document);
    ASSERT_EQ(leftOut.size(), 5u);
    const std::size_t noiseLines[] = {1, 2, 3, 6};
    const NoiseReason reasons[] = {NoiseReason::kCommentLine, NoiseReason::kLiteral, NoiseReason::kWordEnd,
                                   NoiseReason::kLiteral};
    for (std::size_t i = 0, n = 0; i < leftOut.size(); ++i) {
        SCOPED_TRACE("result " + std::to_string(i));
        if (leftOut[i].line == 5) {
            EXPECT_TRUE(leftOut[i].isReference);
            EXPECT_EQ(leftOut[i].noise, NoiseReason::kNone);
            continue;
        }
        EXPECT_EQ(leftOut[i].line, noiseLines[n]);
        EXPECT_FALSE(leftOut[i].isReference);
        EXPECT_EQ(leftOut[i].noise, reasons[n]);
        EXPECT_EQ(leftOut[i].tried, 0);
        // The quoted name of line 6 is no name anybody wrote.
        EXPECT_TRUE(leftOut[i].warnings.empty());
        ++n;
    }

    rules_.keepNoise = true;
    const auto kept = Check(document);
    ExpectLines(kept, {
                          {1, "C1", Existence::kExists, ".\\\\C1.CBL", 1},
                          {2, "C2", Existence::kExists, "..\\\\C2.CBL", 3},
                          {3, "C3", Existence::kExists, ".\\COPY\\C3.CBL", 5},
                          {5, "C5", Existence::kExists, "..\\..\\COPY\\C5.CBL", 9},
                          {6, "'C1'", Existence::kMissing, "", 10},
                      });
    EXPECT_EQ(kept[2].noise, NoiseReason::kWordEnd);
    EXPECT_EQ(kept[2].kind, ReferenceKind::kCb);
    ASSERT_EQ(kept[4].warnings.size(), 1u);
    EXPECT_EQ(kept[4].warnings[0].kind, WarningKind::kQuotedName);

    // --only chooses the kinds first: the CALL in a literal is noise now,
    // the COPY lines are nothing.
    rules_.keepNoise = false;
    rules_.kinds = KindBit(ReferenceKind::kCall);
    const auto calls = Check(document);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].line, 4u);
    EXPECT_EQ(calls[0].noise, NoiseReason::kLiteral);
    EXPECT_FALSE(calls[0].isReference);
}

// word: the lines on which the command takes no keyword and opens the first
// word, when the line is that name alone or holds a drive path in its first
// bytes; a statement of several words is none, nor a line of full stops.
TEST_F(CheckDocumentTest, WordChecksLoneNamesAndEarlyDrivePaths) {
    rules_.warnings = false;
    const std::string document =
        "C:\\X.CBL \"D:\\Y.CBL\"\n"
        "       C1.CBL  \n"
        "       MOVE A TO B.\n"
        "       ...\n"
        "\n"
        "       COPY C2.\n";
    rules_.kinds = KindBit(ReferenceKind::kWord);
    const auto words = Check(document);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].line, 1u);
    EXPECT_EQ(words[0].name, "C:\\X");
    EXPECT_EQ(words[1].line, 2u);
    EXPECT_EQ(words[1].name, "C1");
    EXPECT_EQ(words[1].candidate, ".\\\\C1.CBL");
    for (const LineResult& line : words) EXPECT_EQ(line.kind, ReferenceKind::kWord) << line.line;

    std::string error;
    ASSERT_TRUE(ParseKindList("all", rules_.kinds, error)) << error;
    const auto all = Check(document);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].line, 6u);
    EXPECT_EQ(all[2].kind, ReferenceKind::kCopy);
}

// The settings as a user sets them from an advice: "set Ftype2=.CPY
// Ftype3=.COB (...": each FtypeN=VALUE between "set " and " (".
void ApplyAdvice(const std::string& message, SearchSettingsBlock& settings) {
    const std::size_t from = message.find("set Ftype");
    ASSERT_NE(from, std::string::npos) << message;
    const std::size_t to = message.find(" (", from);
    std::string assignments = message.substr(from + 4, to - from - 4) + " ";
    for (std::size_t at = 0; at < assignments.size();) {
        const std::size_t end = assignments.find(' ', at);
        const std::string one = assignments.substr(at, end - at);
        ASSERT_EQ(one.rfind("Ftype", 0), 0u) << one;
        const int j = one[5] - '0';
        CopyBounded(settings.Extension(j), kExtensionCapacity, one.substr(7).c_str());
        at = end + 1;
    }
}

std::string WarningOf(const LineResult& line, WarningKind kind) {
    for (const LineWarning& warning : line.warnings) {
        if (warning.kind == kind) return warning.message;
    }
    return "";
}

// The program GC51CALYEAR.COB and its copybook GC51CALYEAR.CPY side by
// side: the rule opens the program. The advice comes from running the rule
// with the change, and applied it opens the copybook; it counts the other
// line it moves (OTHER), not the one it leaves (C1).
TEST_F(CheckDocumentTest, AdviceAppliedOpensTheFileAsWritten) {
    for (const char* file : {"GC51CALYEAR.COB", "GC51CALYEAR.CPY", "OTHER.COB", "OTHER.CPY"}) {
        tree_.File(std::string("top/mid/doc/") + file);
    }
    const std::string document =
        "       COPY \"GC51CALYEAR.CPY\".\n"
        "       COPY OTHER.\n"
        "       COPY C1.\n";
    const auto before = Check(document);
    ExpectLines(before, {
                            {1, "GC51CALYEAR", Existence::kExists, ".\\\\GC51CALYEAR.COB", 2},
                            {2, "OTHER", Existence::kExists, ".\\\\OTHER.COB", 2},
                            {3, "C1", Existence::kExists, ".\\\\C1.CBL", 1},
                        });
    // A .CPY behind .COB would change nothing: the advice puts it before.
    const std::string advice = WarningOf(before[0], WarningKind::kForeignExtension);
    EXPECT_NE(advice.find("opens .\\\\GC51CALYEAR.COB rather than .\\\\GC51CALYEAR.CPY: set Ftype2=.CPY Ftype3=.COB "
                          "(.CPY in place 2 of the extensions) to open it; that changes the answer of 1 other "
                          "reference line of this document"),
              std::string::npos)
        << advice;
    // The written extension is the foreign-extension warning's alone.
    EXPECT_EQ(before[0].warnings.size(), 1u);
    EXPECT_TRUE(before[2].warnings.empty());

    ApplyAdvice(advice, settings_);
    const auto after = Check(document);
    ExpectLines(after, {
                           {1, "GC51CALYEAR", Existence::kExists, ".\\\\GC51CALYEAR.CPY", 2},
                           {2, "OTHER", Existence::kExists, ".\\\\OTHER.CPY", 2},
                           {3, "C1", Existence::kExists, ".\\\\C1.CBL", 1},
                       });
    EXPECT_TRUE(after[0].warnings.empty()) << after[0].warnings[0].message;
}

// The file found hides one of the same name beside it whose extension the
// settings try later, or only the walk reads: named both, with the change
// that opens the hidden one.
TEST_F(CheckDocumentTest, FoundFileThatHidesAnotherIsNamed) {
    tree_.File("top/mid/doc/cobweb-math.cob");
    tree_.File("top/mid/doc/cobweb-math.cpy");
    tree_.File("top/mid/doc/BOTH.CBL");
    tree_.File("top/mid/doc/BOTH.COB");
    tree_.File("top/mid/LONE.COB");
    tree_.File("top/mid/doc/LONE.CPY");  // another folder than the one that answered
    const auto lines = Check(
        "       COPY cobweb-math REPLACING ==A== BY ==B==.\n"
        "       COPY BOTH.\n"
        "       COPY LONE.\n"
        "       COPY C1.\n");
    ASSERT_EQ(lines.size(), 4u);
    const std::string cpy = WarningOf(lines[0], WarningKind::kHiddenByExtension);
    EXPECT_NE(cpy.find("the command opens .\\\\cobweb-math.COB and never .\\\\cobweb-math.cpy beside it, since .cpy "
                       "is not among the settings' extensions: set Ftype2=.cpy Ftype3=.COB"),
              std::string::npos)
        << cpy;
    const std::string cob = WarningOf(lines[1], WarningKind::kHiddenByExtension);
    EXPECT_NE(cob.find("the command opens .\\\\BOTH.CBL and never .\\\\BOTH.COB beside it, since .CBL comes before "
                       ".COB in the settings' extensions: set Ftype1=.COB Ftype2=.CBL"),
              std::string::npos)
        << cob;
    EXPECT_TRUE(lines[2].warnings.empty()) << lines[2].warnings[0].message;
    EXPECT_TRUE(lines[3].warnings.empty()) << lines[3].warnings[0].message;
    for (const LineResult& line : lines) EXPECT_EQ(line.outcome, Existence::kExists) << line.line;
}

// A folder whose full path has no code page 932 form: the editor hands the
// command its path in code page 932, so the command cannot make it current.
// Every relative candidate is unknown, with the reason and one note; an
// absolute candidate keeps its answer.
TEST_F(CheckDocumentTest, FolderWithoutCodePage932PathMakesRelativeAnswersUnknown) {
    const std::string folder = tree_.Utf8("top/n\xC3\xA3o iniciados");  // não iniciados
    tree_.File("top/n\xC3\xA3o iniciados/C1.CBL");
    tree_.File("lib/C9.CBL");
    rules_.kinds = DefaultKinds() | KindBit(ReferenceKind::kDrive);
#ifdef _WIN32
    std::string library;
    for (const char c : tree_.Utf8("lib")) library += c == '/' ? '\\' : c;
    const std::vector<PathMapping> mappings;
#else
    const std::string library = "C:\\LIB";
    const std::vector<PathMapping> mappings = {{u"C:\\LIB", tree_.Utf8("lib")}};
#endif
    const Collected sink = CheckIn(folder,
                                   "       COPY C1.\n"
                                   "       COPY \"" + library + "\\C9\".\n"
                                   "       COPY NOWHERE.\n",
                                   DocumentOutcome::kChecked, mappings);
    ASSERT_EQ(sink.notes.size(), 1u);
    EXPECT_NE(sink.notes[0].find("code page 932"), std::string::npos) << sink.notes[0];
    ASSERT_EQ(sink.lines.size(), 3u);
    for (const std::size_t i : {0u, 2u}) {
        EXPECT_EQ(sink.lines[i].outcome, Existence::kUnknown) << i;
        EXPECT_EQ(sink.lines[i].unknownReason, sink.notes[0]) << i;
        EXPECT_TRUE(sink.lines[i].unmappedPrefix.empty()) << i;
    }
    EXPECT_EQ(sink.lines[1].outcome, Existence::kExists);
    EXPECT_EQ(sink.lines[1].candidate, library + "\\C9.CBL");
    EXPECT_TRUE(sink.lines[1].unknownReason.empty());
}

#ifndef _WIN32
// A full path of 260 bytes or more: the command keeps 259 and cuts there.
// With the folder's own separator behind the cut it changes to the folder
// above; with a long file name only, to the document's folder.
TEST_F(CheckDocumentTest, FullPathCutAwayFromItsFolderMakesRelativeAnswersUnknown) {
    const std::string deep = "top/" + std::string(200, 'D') + "/" + std::string(100, 'E');
    tree_.File(deep + "/C1.CBL");
    const Collected cut = CheckIn(tree_.Utf8(deep), "       COPY C1.\n");
    ASSERT_EQ(cut.notes.size(), 1u);
    EXPECT_NE(cut.notes[0].find("keeps its first 259"), std::string::npos) << cut.notes[0];
    ASSERT_EQ(cut.lines.size(), 1u);
    EXPECT_EQ(cut.lines[0].outcome, Existence::kUnknown);

    const std::string shallow = "top/" + std::string(20, 'S');
    tree_.File(shallow + "/C1.CBL");
    const std::string longName = tree_.Utf8(shallow) + "/" + std::string(300, 'N') + ".CBL";
    WindowsPathResolver existence({});
    Collected whole;
    ASSERT_EQ(CheckDocument("       COPY C1.\n", tree_.Utf8(shallow), longName, rules_, existence, whole),
              DocumentOutcome::kChecked);
    EXPECT_TRUE(whole.notes.empty());
    ASSERT_EQ(whole.lines.size(), 1u);
    EXPECT_EQ(whole.lines[0].outcome, Existence::kExists);
}

// A thread's documents share the names' answers only while they share
// their folder and the way the command reaches it: in a folder cut away,
// the reason of an unknown answer names each document's own length.
TEST_F(CheckDocumentTest, WalkMemoKeepsAnswersOnlyForTheirFolderAndItsAccess) {
    const std::string deep = tree_.Utf8("top/" + std::string(200, 'D') + "/" + std::string(100, 'E'));
    tree_.File("top/" + std::string(200, 'D') + "/" + std::string(100, 'E') + "/C1.CBL");
    const std::string parent = tree_.Utf8("top/mid");
    struct Document {
        const char* name;
        std::string folder;
        std::string path;
        Existence expected;
    };
    const Document documents[] = {
        {"the first of its folder", folder_, folder_ + "/A.CBL", Existence::kExists},
        {"its neighbour", folder_, folder_ + "/B.CBL", Existence::kExists},
        {"one in the folder above, where C1 is nowhere", parent, parent + "/C.CBL", Existence::kMissing},
        {"one in the first folder again", folder_, folder_ + "/D.CBL", Existence::kExists},
        {"one in a folder cut away", deep, deep + "/E.CBL", Existence::kUnknown},
        {"its neighbour of a longer name", deep, deep + "/LONGER.CBL", Existence::kUnknown},
        {"one in the first folder once more", folder_, folder_ + "/F.CBL", Existence::kExists},
    };
    WindowsPathResolver existence({});
    WalkMemo memo;
    for (const Document& document : documents) {
        Collected sink;
        ASSERT_EQ(CheckDocument("       COPY C1.\n", document.folder, document.path, rules_, existence, sink, memo),
                  DocumentOutcome::kChecked)
            << document.name;
        ASSERT_EQ(sink.lines.size(), 1u) << document.name;
        EXPECT_EQ(sink.lines[0].outcome, document.expected) << document.name;
        if (document.expected != Existence::kUnknown) continue;
        ASSERT_EQ(sink.notes.size(), 1u) << document.name;
        EXPECT_EQ(sink.lines[0].unknownReason, sink.notes[0]) << document.name;
        // "C:" and the path, its own length.
        const std::string bytes = ", " + std::to_string(2 + document.path.size()) + " bytes,";
        EXPECT_NE(sink.notes[0].find(bytes), std::string::npos) << document.name << ": " << sink.notes[0];
    }
}

// A mapping of one document's own path gives it a Windows path of its own,
// which its neighbours of the folder do not share: here one too long for
// the command to reach its folder.
TEST_F(CheckDocumentTest, MappedDocumentHasAFolderOfItsOwn) {
    const std::vector<PathMapping> mappings = {{u"C:\\" + std::u16string(270, u'L') + u"\\B.CBL", folder_ + "/B.CBL"}};
    rules_.mappings = &mappings;
    WindowsPathResolver existence(mappings);
    WalkMemo memo;
    const struct {
        const char* name;
        Existence expected;
    } documents[] = {{"A.CBL", Existence::kExists}, {"B.CBL", Existence::kUnknown}, {"C.CBL", Existence::kExists}};
    for (const auto& document : documents) {
        Collected sink;
        ASSERT_EQ(CheckDocument("       COPY C1.\n", folder_, folder_ + "/" + document.name, rules_, existence, sink, memo),
                  DocumentOutcome::kChecked);
        ASSERT_EQ(sink.lines.size(), 1u) << document.name;
        EXPECT_EQ(sink.lines[0].outcome, document.expected) << document.name;
    }
    rules_.mappings = nullptr;
}

// An absolute folder that no --map names: the answer depends on it when it
// comes before the found candidate, or when none is found.
TEST_F(CheckDocumentTest, UnmappedAbsoluteFolderMakesTheAnswerUnknown) {
    SearchSettingsBlock settings{};
    CopyBounded(settings.Directory(1), kShortDirectoryCapacity, ".\\COPY");
    CopyBounded(settings.Directory(2), kShortDirectoryCapacity, "C:\\LIB");
    CopyBounded(settings.Directory(3), kShortDirectoryCapacity, ".\\");
    CopyBounded(settings.Extension(1), kExtensionCapacity, ".CBL");
    rules_.settings = &settings;
    const auto lines = Check("       COPY C3.\n       COPY C1.\n       COPY NOWHERE.\n");
    ExpectLines(lines, {
                           {1, "C3", Existence::kExists, ".\\COPY\\C3.CBL", 1},
                           {2, "C1", Existence::kUnknown, "", 3},
                           {3, "NOWHERE", Existence::kUnknown, "", 3},
                       });
    EXPECT_TRUE(lines[0].unmappedPrefix.empty());
    EXPECT_EQ(lines[1].unmappedPrefix, u"C:\\LIB");
    EXPECT_EQ(lines[2].unmappedPrefix, u"C:\\LIB");
}
#endif

}  // namespace

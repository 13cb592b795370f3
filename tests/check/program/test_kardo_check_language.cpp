// The same run said in Japanese and in English, natively and as
// kardo-check.exe under Wine: the machine forms do not change with --lang,
// the messages do; --help lists the same options in both; the errors of
// the options and of a settings file in Japanese.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "check_test_tree.h"
#include "program_run.h"

using kardo_check_test::ProgramRun;
using kardo_check_test::RunProgram;
using kardo_check_test::TestTree;

namespace {

// A found and a missing reference, a warning (Copy is no keyword to the
// command) and a noise line (a keyword in a literal).
constexpr char kProgram[] =
    "       COPY CUSTREC.\r\n"
    "       COPY NOWHERE.\r\n"
    "       Copy CUSTREC.\r\n"
    "           DISPLAY \"COPY THAT\".\r\n";

// A folder whose path code page 932 cannot write: its reference is unknown.
const std::string kUnknownFolder = "n\xC3\xA3o";  // não

// The tests write expected paths with '/', while the program shows the platform's own separator,
// so each '/' becomes '\' under Windows and stays as it is elsewhere. A '/' outside a path would
// be turned too, so a text passed here must hold none.
std::string Shown(std::string text) {
    for (char& c : text) {
        if (c == '/') c = static_cast<char>(std::filesystem::path::preferred_separator);
    }
    return text;
}

// Splits at each '\n' and drops it; a '\r' before it stays in the line. Empty lines in between are
// kept, but a closing '\n' adds no empty last line: "a\nb\n" and "a\nb" both give two lines, and
// an empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        lines.push_back(text.substr(from, end - from));
    }
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

// The cast matters where char is signed: there the byte E3 is negative and would pass as below
// 0x80.
bool IsAscii(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The numbers of a summary line but its last, the time: the same counts in
// either language's words.
std::vector<std::string> CountsOf(const std::string& summary) {
    // The last element is the number being built, so one empty string must be there before the
    // first back().
    std::vector<std::string> numbers(1);
    for (const char c : summary) {
        if ((c >= '0' && c <= '9') || (c == '.' && !numbers.back().empty())) {
            numbers.back() += c;
        } else if (!numbers.back().empty()) {
            // Further text after this finds back() empty, so a run of words adds one element only.
            numbers.emplace_back();
        }
    }
    // The " s" behind the time has opened an empty element, which must go first so that the second
    // pop takes the time: "2 skipped; 0.01 s" gives 2, 0.01 and an empty string, and ends as 2
    // alone.
    if (numbers.back().empty()) numbers.pop_back();
    if (!numbers.empty()) numbers.pop_back();
    return numbers;
}

class KardoCheckLanguage : public testing::Test {
protected:
    void SetUp() override {
        tree_.File("src/MAIN.CBL", kProgram);
        tree_.File("src/CUSTREC.CBL", "       01 R PIC X.\r\n");
        // The length is given because a string built from the pointer alone would end at the NUL.
        tree_.File("src/BINARY.CBL", std::string("A\0B", 3));
        tree_.File(kUnknownFolder + "/P.CBL", "       COPY C1.\r\n");
        // The file that P.CBL names does lie beside it, so its result is unknown because of the
        // folder's name and not for want of a file.
        tree_.File(kUnknownFolder + "/C1.CBL", "       01 R PIC X.\r\n");
        tree_.Folder("scratch");
    }

    ProgramRun Run(const char* language, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--lang", language});
        // The tree's root is the working folder, so src and broken.reg can be named by relative
        // paths.
        return RunProgram(KARDO_CHECK_PROGRAM, arguments, tree_.Root(), tree_.Path("scratch"));
    }

    // The tree checked with the built-in settings.
    ProgramRun Check(const char* language, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--defaults");
        // The folders go last, behind the test's own options: --lang ja --defaults --format tsv
        // src and the unknown folder.
        arguments.insert(arguments.end(), {"src", kUnknownFolder});
        return Run(language, arguments);
    }

    TestTree tree_;
};

TEST_F(KardoCheckLanguage, MachineFormsAreTheSameInBothLanguages) {
    for (const char* form : {"tsv", "json"}) {
        SCOPED_TRACE(form);
        const ProgramRun japanese = Check("ja", {"--format", form});
        const ProgramRun english = Check("en", {"--format", form});
        // The missing and the unknown reference make the status 1 in either language.
        EXPECT_EQ(japanese.exitCode, 1) << japanese.error;
        EXPECT_EQ(english.exitCode, 1) << english.error;
        EXPECT_EQ(japanese.output, english.output);
        // Each outcome is there to compare.
        for (const char* outcome : {"CUSTREC", "NOWHERE", "C1"}) {
            EXPECT_NE(english.output.find(outcome), std::string::npos) << outcome << " in " << english.output;
        }
    }
    const std::string json = Check("ja", {"--format", "json"}).output;
    // Read from the Japanese run: the status and kind words are fixed identifiers and must not be
    // translated.
    for (const char* field : {"\"status\":\"found\"", "\"status\":\"missing\"", "\"status\":\"unknown\"",
                              "\"kind\":\"keyword-case\"", "{\"type\":\"summary\""}) {
        EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
    }
}

TEST_F(KardoCheckLanguage, MessagesFollowTheLanguage) {
    const ProgramRun japanese = Check("ja", {"--found"});
    const ProgramRun english = Check("en", {"--found"});
    EXPECT_EQ(japanese.exitCode, 1) << japanese.error;
    EXPECT_EQ(english.exitCode, 1) << english.error;
    EXPECT_NE(japanese.error, english.error);
    EXPECT_NE(english.error.find(Shown("kardo-check: src/BINARY.CBL: skipped: binary (it holds NUL bytes)\n")),
              std::string::npos)
        << english.error;
    EXPECT_NE(japanese.error.find(Shown("kardo-check: src/BINARY.CBL: 飛ばしました: バイナリーです（NUL バイトを含みます）\n")),
              std::string::npos)
        << japanese.error;

    // Line for line the same notes, each behind the program's name, and a
    // summary of the same counts.
    const std::vector<std::string> japaneseLines = Lines(japanese.error);
    const std::vector<std::string> englishLines = Lines(english.error);
    // Must stop the test here if it fails: the lines are compared by position and back() needs at
    // least one.
    ASSERT_EQ(japaneseLines.size(), englishLines.size()) << japanese.error << english.error;
    ASSERT_FALSE(englishLines.empty());
    for (const std::string& line : japaneseLines) EXPECT_EQ(line.rfind("kardo-check: ", 0), 0u) << line;
    // Found at 0 means that the line begins with this text. Of the five files BINARY.CBL is not
    // among the four; the three references are CUSTREC, NOWHERE and C1, and the DISPLAY line is
    // the noise.
    EXPECT_EQ(englishLines.back().find("kardo-check: 4 files, 3 reference lines: 1 found, 1 missing, 1 unknown; 1 noise line left out"), 0u)
        << englishLines.back();
    EXPECT_EQ(CountsOf(japaneseLines.back()), CountsOf(englishLines.back()))
        << japaneseLines.back() << "\n" << englishLines.back();
}

// The option rows of --help: each name ("--format", "-h, --help") with the
// text beside it and below it.
struct HelpRow {
    // Only the words that begin with '-', each with a space behind it: "-h, --help" is kept as
    // "-h, --help " and an argument's placeholder, which may be translated, is left out.
    std::string names;
    std::string text;
};

// Reads the first block of option rows. Two spaces and a dash open a row, three spaces or more
// continue it, and any other line, an empty one too, ends the block; lines before the first row
// are passed over.
std::vector<HelpRow> HelpRows(const std::string& help) {
    constexpr std::size_t kIndent = 2;
    std::vector<HelpRow> rows;
    for (const std::string& line : Lines(help)) {
        if (line.rfind("  -", 0) == 0) {
            // The label (names and argument) ends at the gap before the text.
            const std::size_t gap = line.find("   ", kIndent);
            // For "  -h, --help   text" the gap is at 12, so the label is the 10 characters from 2
            // on. Without a gap the whole rest of the line is the label and the text may follow on
            // the next lines.
            const std::string label = line.substr(kIndent, gap == std::string::npos ? gap : gap - kIndent);
            HelpRow row;
            for (std::size_t from = 0, end = 0; from < label.size(); from = end + 1) {
                // The last word has no space behind it; min turns npos into the label's end, so
                // that from passes the end and the loop stops.
                end = std::min(label.find(' ', from), label.size());
                if (label[from] == '-') row.names += label.substr(from, end - from) + " ";
            }
            if (gap != std::string::npos) row.text = line.substr(gap);
            rows.push_back(row);
        } else if (!rows.empty() && line.rfind("   ", 0) == 0) {
            rows.back().text += line;
        } else if (!rows.empty()) {
            break;
        }
    }
    return rows;
}

TEST_F(KardoCheckLanguage, HelpListsTheSameOptionsInEitherLanguage) {
    const ProgramRun japanese = Run("ja", {"--help"});
    const ProgramRun english = Run("en", {"--help"});
    EXPECT_EQ(japanese.exitCode, 0);
    EXPECT_EQ(english.exitCode, 0);
    const std::vector<HelpRow> japaneseRows = HelpRows(japanese.output);
    const std::vector<HelpRow> englishRows = HelpRows(english.output);
    // Two empty lists would agree with each other, so the parser must first be seen to have found
    // rows.
    ASSERT_GT(englishRows.size(), 20u) << english.output;
    ASSERT_EQ(japaneseRows.size(), englishRows.size()) << japanese.output;
    for (std::size_t i = 0; i < englishRows.size(); ++i) {
        EXPECT_EQ(japaneseRows[i].names, englishRows[i].names);
        // One character outside ASCII is enough to show a translated text; the English text may
        // hold none.
        EXPECT_FALSE(IsAscii(japaneseRows[i].text)) << japaneseRows[i].names << ":" << japaneseRows[i].text;
        EXPECT_TRUE(IsAscii(englishRows[i].text)) << englishRows[i].names << ":" << englishRows[i].text;
    }
    EXPECT_EQ(japanese.output.rfind("使い方: kardo-check ", 0), 0u) << japanese.output;
    EXPECT_EQ(english.output.rfind("usage: kardo-check ", 0), 0u) << english.output;
}

// The messages stand without the "kardo-check: " in front and the line end, which the test adds.
struct ErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* english;
    const char* japanese;
};

// GoogleTest finds this by the argument's type and prints the row's name instead of the struct's
// bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class KardoCheckLanguageErrors : public KardoCheckLanguage, public testing::WithParamInterface<ErrorCase> {};

TEST_P(KardoCheckLanguageErrors, AreSaidInTheLanguage) {
    // The fourth line closes no key.
    tree_.File("broken.reg", "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO]\r\n"
                             "[HKEY_CURRENT_USER\\Software\r\n");
    const ProgramRun japanese = Run("ja", GetParam().arguments);
    const ProgramRun english = Run("en", GetParam().arguments);
    EXPECT_EQ(japanese.exitCode, 2);
    EXPECT_EQ(english.exitCode, 2);
    // The whole of standard error is compared, so the one message must stand alone, with no
    // summary behind it.
    EXPECT_EQ(japanese.error, std::string("kardo-check: ") + GetParam().japanese + "\n");
    EXPECT_EQ(english.error, std::string("kardo-check: ") + GetParam().english + "\n");
}

// In the second row broken.reg is faulty as well, yet the message is about the two options: the
// conflict is what gets reported, not the file's fourth line.
INSTANTIATE_TEST_SUITE_P(
    Errors, KardoCheckLanguageErrors,
    testing::Values(
        ErrorCase{"AFormOfNoName", {"--format", "xml", "src"}, "--format takes msvc, gnu, tsv, json, sarif, github, dot, not 'xml'",
                  "--format には msvc、gnu、tsv、json、sarif、github、dot のどれかを指定してください ('xml' は使えません)"},
        ErrorCase{"TwoSourcesOfSettings",
                  {"--defaults", "--settings", "broken.reg", "src"},
                  "--settings and --defaults cannot be combined: choose one source of settings",
                  "--settings と --defaults は一緒に使えません。設定の出どころをどちらか一つにしてください"},
        ErrorCase{"ASettingsFilesBadLine", {"--settings", "broken.reg", "src"}, "broken.reg(4): a key line must end in ]",
                  "broken.reg(4): キーの行は ] で終わらなければなりません"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

}  // namespace

// kardo-check's command line: what it refuses (one line, naming the option),
// and what it makes of the rest.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "check/options/check_options.h"
#include "check/rule/reference_kind.h"
#include "check/text/utf.h"

using namespace kardo_check;

namespace {

// One refused command line. The name becomes the end of the test's name, so it has to be unique in
// the list and made of letters, digits and underscores.
struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* inError;  // a part of the one-line reason
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class Refused : public testing::TestWithParam<RefusedCase> {};

// The outcome alone would not show that the right check refused the line, so the reason must also
// hold the row's own fragment.
TEST_P(Refused, OneLineNamingTheProblem) {
    CheckOptions options;
    std::string error;
    EXPECT_EQ(ParseCheckOptions(GetParam().arguments, options, error), ParseOutcome::kError);
    EXPECT_NE(error.find(GetParam().inError), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Some rows differ only in order: --settings and --defaults must conflict whichever comes first.
// In ThreadsNotANumber, 4x has to be refused whole rather than read as 4.
INSTANTIATE_TEST_SUITE_P(
    CheckOptions, Refused,
    testing::Values(
        RefusedCase{"NoPath", {}, "no PATH"},
        RefusedCase{"NoPathAfterOptions", {"--trail", "--strict"}, "no PATH"},
        RefusedCase{"UnknownOption", {"--bogus", "src"}, "'--bogus'"},
        RefusedCase{"SingleDashWord", {"-x", "src"}, "'-x'"},
        RefusedCase{"BadFormat", {"--format", "xml", "src"}, "'xml'"},
        RefusedCase{"FormatInAnyCaseIsNot", {"--format", "TSV", "src"}, "'TSV'"},
        RefusedCase{"ValueMissingAtEnd", {"src", "--format"}, "--format needs a value"},
        RefusedCase{"ValueOnAFlag", {"--trail=yes", "src"}, "--trail takes no value"},
        RefusedCase{"UnknownKind", {"--only", "copy,perform", "src"}, "--only copy,perform"},
        RefusedCase{"EmptyKindList", {"--only", "", "src"}, "--only"},
        RefusedCase{"BadEncoding", {"--encoding", "latin1", "src"}, "'latin1'"},
        RefusedCase{"EmptyInclude", {"--include", "", "src"}, "--include"},
        RefusedCase{"SettingsAndDefaults", {"--settings", "a.reg", "--defaults", "src"}, "cannot be combined"},
        RefusedCase{"DefaultsAndSettings", {"--defaults", "--settings", "a.reg", "src"}, "cannot be combined"},
        RefusedCase{"TwoSettingsFiles", {"--settings", "a.reg", "--settings", "b.reg", "src"}, "twice"},
        RefusedCase{"SettingWithoutEquals", {"--setting", "Pass6", "src"}, "NAME=VALUE"},
        RefusedCase{"SettingOfNoEntry", {"--setting", "Pass21=x", "src"}, "Pass1 to Pass20"},
        RefusedCase{"SettingNotUtf8", {"--setting", "Pass6=\xFF", "src"}, "UTF-8"},
        // 64 bytes do not fit Pass1's 64-byte entry with its terminator; two
        // bytes of code page 932 for each of the 32 characters.
        RefusedCase{"SettingTooLongInCp932",
                    {"--setting",
                     "Pass1=\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82"
                     "\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82"
                     "\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82"
                     "\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82"
                     "\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82",  // あ x 32
                     "src"},
                    "64 bytes"},
        RefusedCase{"NoThreads", {"--jobs", "0", "src"}, "--jobs takes"},
        RefusedCase{"TooManyThreads", {"--jobs", "65", "src"}, "'65'"},
        RefusedCase{"ThreadsNotANumber", {"--jobs", "4x", "src"}, "'4x'"},
        RefusedCase{"ExtensionTooLong", {"--setting", "Ftype1=.COBOL", "src"}, "at most 5"},
        RefusedCase{"ExcludeEmpty", {"--exclude=", "src"}, "--exclude needs a pattern"},
        RefusedCase{"IgnoreEmpty", {"--ignore", "", "src"}, "--ignore needs a pattern"},
        RefusedCase{"HelpTakesNoValue", {"--help=all", "src"}, "--help takes no value"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// One command line mixes the two ways to give a value, --format=json and --encoding utf-8, and
// repeats the options that collect a list. Case is mixed too: DRIVE and ftype3 have to be accepted
// for the drive kind and the Ftype3 entry.
TEST(CheckOptions, TakesEveryFormOfTheOptions) {
    CheckOptions options;
    std::string error;
    const std::vector<std::string> arguments = {"--format=json", "--trail",       "--no-warnings", "--strict",
                                                "--only",        "call,DRIVE",    "--include",     "*.pco",
                                                "--defaults",    "--setting",     "ftype3=.CPY",   "--setting",
                                                "Pass1=",        "--encoding",    "utf-8",         "--jobs=3",
                                                "--exclude",     "old",           "--exclude=*.bak", "--ignore",
                                                "DFH*",          "--ignore=SQLCA", "src",
                                                "--",            "--named-so.cbl"};
    ASSERT_EQ(ParseCheckOptions(arguments, options, error), ParseOutcome::kRun) << error;
    EXPECT_EQ(options.format, OutputFormat::kJson);
    EXPECT_TRUE(options.trail);
    EXPECT_FALSE(options.warnings);
    EXPECT_TRUE(options.strict);
    EXPECT_EQ(options.kinds, KindBit(ReferenceKind::kCall) | KindBit(ReferenceKind::kDrive));
    EXPECT_EQ(options.includeGlobs, std::vector<std::string>{"*.pco"});
    EXPECT_EQ(options.excludeGlobs, (std::vector<std::string>{"old", "*.bak"}));
    EXPECT_EQ(options.ignoredNames, (std::vector<std::string>{"DFH*", "SQLCA"}));
    EXPECT_EQ(options.settingsSource, SettingsSource::kDefaults);
    // Has to stop the test on a wrong size, since the lines below index the vector.
    ASSERT_EQ(options.overrides.size(), 2u);
    // Rows count from 0 through the twenty directories, 0 to 19, and then the extensions: Ftype1
    // is 20, so Ftype3 is 22.
    EXPECT_EQ(options.overrides[0].row, 22u);  // Ftype3
    EXPECT_EQ(options.overrides[0].valueCp932, ".CPY");
    EXPECT_EQ(options.overrides[1].row, 0u);
    // "Pass1=" is kept as an override with an empty text, neither refused nor dropped.
    EXPECT_EQ(options.overrides[1].valueCp932, "");
    EXPECT_EQ(options.encoding, TextEncoding::kUtf8);
    EXPECT_EQ(options.jobs, 3);
    // After a bare -- the rest are paths, so --named-so.cbl is not looked up as an option.
    EXPECT_EQ(options.paths, (std::vector<std::string>{"src", "--named-so.cbl"}));
}

// The first parse gives only a path, so the values checked after it are those of a run without
// options. The later calls reuse options and error and are judged by their outcome alone.
TEST(CheckOptions, DefaultsAndTheOptionsThatNeedNoPath) {
    CheckOptions options;
    std::string error;
    ASSERT_EQ(ParseCheckOptions({"samples"}, options, error), ParseOutcome::kRun);
    EXPECT_EQ(options.format, OutputFormat::kMsvc);
    // copy, cb and include; not drive, call or word.
    EXPECT_EQ(options.kinds, KindBit(ReferenceKind::kCopy) | KindBit(ReferenceKind::kCb) | KindBit(ReferenceKind::kInclude));
    EXPECT_TRUE(options.warnings);
    EXPECT_EQ(options.settingsSource, SettingsSource::kPlatform);
    EXPECT_EQ(options.jobs, 0);  // the processors
    EXPECT_EQ(ParseCheckOptions({"--print-settings"}, options, error), ParseOutcome::kRun);
    // The order decides: an unknown option before --help is an error, while --help before an
    // unknown option still gives the help.
    EXPECT_EQ(ParseCheckOptions({"--bogus", "--help"}, options, error), ParseOutcome::kError);
    EXPECT_EQ(ParseCheckOptions({"--help", "--bogus"}, options, error), ParseOutcome::kHelp);
    EXPECT_EQ(ParseCheckOptions({"-h"}, options, error), ParseOutcome::kHelp);
    EXPECT_EQ(ParseCheckOptions({"--version"}, options, error), ParseOutcome::kVersion);
}

// An error repeats what the user typed: escaped, so that no control byte or
// invalid UTF-8 reaches the terminal, and cut, so that a huge value gives a
// short line. Each row's error shows `shows` and not `hides`.
struct ShownCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string shows;
    std::string hides;
};
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

const std::string kHuge(100000, 'A');
// One byte longer than a shown value may be, so finding this run of A in an error means that the
// cut was not made.
const std::string kOverCut(kShownValueBytes + 1, 'A');
// A value whose cut at kShownValueBytes would fall inside あ (E3 81 82).
const std::string kBeforeCut(kShownValueBytes - 1, 'a');

class ShownError : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownError, EscapedAndCut) {
    CheckOptions options;
    std::string error;
    ASSERT_EQ(ParseCheckOptions(GetParam().arguments, options, error), ParseOutcome::kError);
    EXPECT_NE(error.find(GetParam().shows), std::string::npos) << error;
    // An empty string is found at position 0 of any text, so a row with nothing to hide has to
    // skip this check.
    if (!GetParam().hides.empty()) {
        EXPECT_EQ(error.find(GetParam().hides), std::string::npos) << error;
    }
    // Every shown byte is an escape of four: the line stays short.
    EXPECT_LE(error.size(), 4 * (kErrorBytes + 3)) << error.size();
    for (const char c : error) {
        // Where plain char is signed, bytes of 0x80 and above are negative and would fail the
        // comparison with 0x20, as the 0xE5 that begins 形 would.
        const unsigned char byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "control byte " << static_cast<int>(byte) << " in " << error;
    }
    // The conversion serves as a validity test: a cut inside a character would leave an incomplete
    // sequence and make it fail.
    std::u16string unused;
    EXPECT_TRUE(Utf8ToUtf16(error, unused)) << error;
}

// In CutBeforeACharacter the value has kShownValueBytes - 1 letters and then あ, whose first byte
// alone would still fit. The shown value must end before that byte, neither splitting the
// character nor showing it as an escape. ValidUtf8Kept hides the escape mark itself, so 形 has to
// appear as it is.
INSTANTIATE_TEST_SUITE_P(
    CheckOptions, ShownError,
    testing::Values(
        ShownCase{"EscapeSequence", {"--format", "\x1B[31mred", "src"}, "'\\x1B[31mred'", "\x1B"},
        ShownCase{"TabAndNewline", {"--encoding", "utf\t8\n", "src"}, "'utf\\x098\\x0A'", "\t"},
        ShownCase{"InvalidUtf8Option", {"--x\xFF\xC3", "src"}, "'--x\\xFF\\xC3'", "\xFF"},
        ShownCase{"ValidUtf8Kept", {"--format", "\xE5\xBD\xA2", "src"}, "'\xE5\xBD\xA2'", "\\x"},  // 形
        ShownCase{"HugeSettingValue", {"--setting", "Pass1=" + kHuge, "src"}, "...: the value is 100000 bytes",
                  kOverCut},
        ShownCase{"HugeUnknownOption", {"--" + kHuge, "src"}, "AAA...", kOverCut},
        ShownCase{"HugeJobs", {"--jobs", kHuge, "src"}, "from 1 to", kOverCut},
        // The reason of the kind list repeats the unknown word itself.
        ShownCase{"HugeUnknownKind", {"--only", "copy," + kHuge, "src"}, "--only copy,AAA",
                  std::string(kErrorBytes, 'a')},
        ShownCase{"CutBeforeACharacter", {"--format", kBeforeCut + "\xE3\x81\x82" + kHuge, "src"}, kBeforeCut + "...'",
                  "\\xE3"}),
    [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

// The names in --help, as a user reads them: each one the parser takes.
std::vector<std::string> HelpOptionNames(const std::string& usage) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < usage.size()) {
        std::size_t end = usage.find('\n', start);
        if (end == std::string::npos) end = usage.size();
        const std::string line = usage.substr(start, end - start);
        start = end + 1;
        // A search backwards from position 0 can match only at the start, so this keeps the lines
        // that begin with two blanks and a dash and passes over the rest.
        if (line.rfind("  -", 0) != 0) continue;
        std::size_t word = 2;
        while (word < line.size() && line[word] == '-') {
            // For "  -h, --help", word is 2 and wordEnd is 4, which takes -h; the next dash is at
            // 6, right after the comma and blank, and --help is taken as well.
            std::size_t wordEnd = line.find_first_of(", ", word);
            names.push_back(line.substr(word, wordEnd - word));
            word = line.find('-', wordEnd);
            // The npos test must come first: when the name ends the line, wordEnd is npos too and
            // compare would throw. Without a comma and blank after the name, the dash found is
            // part of a value or description, not another name.
            if (word == std::string::npos || line.compare(wordEnd, 2, ", ") != 0) break;
        }
    }
    return names;
}

TEST(CheckOptions, HelpListsWhatTheParserTakes) {
    const std::string usage = CheckUsage();
    const std::vector<std::string> names = HelpOptionNames(usage);
    // Guards the loop below, which would pass without checking anything if the layout of the usage
    // changed and no names were found.
    ASSERT_GE(names.size(), 15u) << usage;
    for (const std::string& name : names) {
        CheckOptions options;
        std::string error;
        // With no value, an option that needs one says so; none is unknown.
        ParseCheckOptions({name}, options, error);
        EXPECT_EQ(error.find("unknown option"), std::string::npos) << name << ": " << error;
    }
    // Its numbers are the program's.
    EXPECT_NE(usage.find("threads, 1 to " + std::to_string(kMaxJobs) + "\n"), std::string::npos) << usage;
    // The closing parenthesis is part of the text sought, so a longer number that merely starts
    // with the same digits does not match.
    EXPECT_NE(usage.find("the processors, at most " + std::to_string(kDefaultMaxJobs) + ")"), std::string::npos)
        << usage;
    std::size_t lineStart = 0;
    constexpr std::size_t kTerminalWidth = 100;
    while (lineStart < usage.size()) {
        const std::size_t lineEnd = usage.find('\n', lineStart);
        // Widths are counted in bytes, without the newline: a line of 100 passes and one of 101
        // fails.
        EXPECT_LE(lineEnd - lineStart, kTerminalWidth) << usage.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
    }
}

}  // namespace

// kardo-check's command line: what it refuses (one line, naming the option),
// and what it makes of the rest.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "check/options/check_options.h"
#include "check/rule/reference_kind.h"

using namespace kardo_check;

namespace {

struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* inError;  // a part of the one-line reason
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, OneLineNamingTheProblem) {
    CheckOptions options;
    std::string error;
    EXPECT_EQ(ParseCheckOptions(GetParam().arguments, options, error), ParseOutcome::kError);
    EXPECT_NE(error.find(GetParam().inError), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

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
#ifdef _WIN32
        RefusedCase{"MapOnWindows", {"--map", "C:\\COBOL=/srv/cobol", "src"}, "--map is for Linux"}
#else
        RefusedCase{"MapNotAbsolute", {"--map", "COBOL=/srv/cobol", "src"}, "--map COBOL=/srv/cobol"}
#endif
        ),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(CheckOptions, TakesEveryFormOfTheOptions) {
    CheckOptions options;
    std::string error;
    const std::vector<std::string> arguments = {"--format=json", "--trail",       "--no-warnings", "--strict",
                                                "--only",        "call,DRIVE",    "--include",     "*.pco",
                                                "--defaults",    "--setting",     "ftype3=.CPY",   "--setting",
                                                "Pass1=",        "--encoding",    "utf-8",         "--jobs=3",
                                                "src",
                                                "--",            "--named-so.cbl"};
    ASSERT_EQ(ParseCheckOptions(arguments, options, error), ParseOutcome::kRun) << error;
    EXPECT_EQ(options.format, OutputFormat::kJson);
    EXPECT_TRUE(options.trail);
    EXPECT_FALSE(options.warnings);
    EXPECT_TRUE(options.strict);
    EXPECT_EQ(options.kinds, KindBit(ReferenceKind::kCall) | KindBit(ReferenceKind::kDrive));
    EXPECT_EQ(options.includeGlobs, std::vector<std::string>{"*.pco"});
    EXPECT_EQ(options.settingsSource, SettingsSource::kDefaults);
    ASSERT_EQ(options.overrides.size(), 2u);
    EXPECT_EQ(options.overrides[0].row, 22u);  // Ftype3
    EXPECT_EQ(options.overrides[0].valueCp932, ".CPY");
    EXPECT_EQ(options.overrides[1].row, 0u);
    EXPECT_EQ(options.overrides[1].valueCp932, "");
    EXPECT_EQ(options.encoding, TextEncoding::kUtf8);
    EXPECT_EQ(options.jobs, 3);
    EXPECT_EQ(options.paths, (std::vector<std::string>{"src", "--named-so.cbl"}));
}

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
    EXPECT_EQ(ParseCheckOptions({"--bogus", "--help"}, options, error), ParseOutcome::kError);
    EXPECT_EQ(ParseCheckOptions({"--help", "--bogus"}, options, error), ParseOutcome::kHelp);
    EXPECT_EQ(ParseCheckOptions({"--version"}, options, error), ParseOutcome::kVersion);
}

}  // namespace

/*
 * Drives ExpandResponseFiles through a table of command lines, with the response files held in
 * memory so that no disk is touched. Each row supplies the arguments and the file contents, and
 * one parameterized test feeds them in through two callbacks, a reader and a test for options that
 * take a value. A row then expects either the complete expanded argument list or a fragment of a
 * one-line error. Expected paths pass through Platform first, so the same table holds on Linux and
 * Windows.
 */
#include "check/options/response_file.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kardo_check {
namespace {

// In the rows, '|' stands for the platform's separator between a response
// file's folder and a relative path ('/' on Linux, '\' on Windows); files are
// named with '/', which both take.
std::string Platform(std::string text) {
    // Every '|' is replaced, so a row cannot expect a literal one. On Linux "a|b|INNER" becomes
    // "a/b/INNER".
    for (char& c : text) {
        if (c == '|') c = kArgumentPathSeparator;
    }
    return text;
}

struct ExpandRow {
    const char* name;
    std::map<std::string, std::string> files;
    std::vector<std::string> arguments;
    std::vector<std::string> expected;  // empty with error
    const char* error;                  // a part of the one-line error, or nullptr
};

// GoogleTest finds this overload by argument-dependent lookup and shows a failing row by its name
// instead of dumping its members.
void PrintTo(const ExpandRow& row, std::ostream* os) { *os << row.name; }

class ExpandTest : public ::testing::TestWithParam<ExpandRow> {};

TEST_P(ExpandTest, GivesTheArgumentsOrTheError) {
    const ExpandRow& row = GetParam();
    // Windows' files take either separator, as the map of the row does.
    const ReadResponseFile read = [&row](std::string path, std::string& bytes, std::string& reason) {
        // The path is a by-value copy, so it can be changed here to match the map's keys:
        // "a\b/inner.rsp" is looked up as "a/b/inner.rsp".
        for (char& c : path) {
            if (c == '\\') c = '/';
        }
        const auto found = row.files.find(path);
        if (found == row.files.end()) {
            // This text comes back in the expander's error, where the rows for missing files look
            // for it after the file's name.
            reason = "does not exist";
            return false;
        }
        bytes = found->second;
        return true;
    };
    // The expander needs this to tell a value from a path or a response file. It is why "@*.CBL"
    // after --include stays as it is, and why "*.CBL" on the line after --include does not get the
    // file's folder while a plain SRC line does. A new row using another option with a separate
    // value needs that option here.
    const OptionTakesValue takesValue = [](std::string_view name) {
        return name == "--include" || name == "--setting" || name == "--map" || name == "--format" ||
               name == "--settings" || name == "--used-by" || name == "--unused";
    };
    ExpandedArguments out;
    std::string error;
    const bool expanded = ExpandResponseFiles(row.arguments, read, takesValue, out, error);
    // A null error marks a row that must succeed. An error row ends at the return below, so its
    // expected list is never compared.
    if (row.error) {
        EXPECT_FALSE(expanded);
        EXPECT_NE(error.find(Platform(row.error)), std::string::npos) << error;
        // The message must stay on one line even when the failure lies in a nested file.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(expanded) << error;
    std::vector<std::string> expected;
    for (const std::string& argument : row.expected) expected.push_back(Platform(argument));
    EXPECT_EQ(out.arguments, expected);
    // Origins run parallel to the arguments, one for each. Only their number is checked here, not
    // what they say.
    EXPECT_EQ(out.origins.size(), out.arguments.size());
}

// Rows with UTF-16 give the string's length explicitly, because the text holds zero bytes at which
// a plain literal would be cut: 18 is the 2-byte mark plus eight 2-byte units, and 3 is the mark
// plus half a unit. In the last row the file names itself and the reader supplies it every time,
// so only the depth limit ends the expansion.
const ExpandRow kExpandRows[] = {
    {"command_line_kept_as_given", {}, {"--format", "gnu", "SRC", "--settings", "t.reg"},
     {"--format", "gnu", "SRC", "--settings", "t.reg"}, nullptr},
    {"one_argument_a_line_blanks_cut",
     {{"k.rsp", "  --format  \n\tgnu\r\n\n# a comment\n  # indented comment\nSRC\n"}},
     {"@k.rsp"}, {"--format", "gnu", "SRC"}, nullptr},
    {"no_quoting_whole_line_is_one_argument",
     {{"k.rsp", "--setting\nPass1=C:\\COBOL\\MY COPY\nMY PROGRAMS\n"}},
     {"@k.rsp"}, {"--setting", "Pass1=C:\\COBOL\\MY COPY", "MY PROGRAMS"}, nullptr},
    {"paths_and_settings_from_the_file_folder",
     {{"cfg/k.rsp", "--settings\nteam.reg\n--settings=other.reg\nSRC\n"}},
     {"@cfg/k.rsp"}, {"--settings", "cfg|team.reg", "--settings=cfg|other.reg", "cfg|SRC"}, nullptr},
    {"files_of_the_answers_from_the_file_folder",
     {{"cfg/k.rsp", "--used-by\nCOPY/B.CBL\n--used-by=/srv/B.CBL\n--unused=COPY\n--unused\nOLD\n"}},
     {"@cfg/k.rsp"}, {"--used-by", "cfg|COPY/B.CBL", "--used-by=/srv/B.CBL", "--unused=cfg|COPY", "--unused", "cfg|OLD"},
     nullptr},
    {"nothing_else_rebased",
     {{"cfg/k.rsp", "--include\n*.CBL\n--setting=Pass1=.\\COPY\n--map\nC:\\COBOL=/srv\n--format=gnu\n"}},
     {"@cfg/k.rsp"}, {"--include", "*.CBL", "--setting=Pass1=.\\COPY", "--map", "C:\\COBOL=/srv", "--format=gnu"},
     nullptr},
    {"absolute_paths_kept", {{"cfg/k.rsp", "/srv/cobol\n"}}, {"@cfg/k.rsp"}, {"/srv/cobol"}, nullptr},
    {"value_on_the_command_line_after_the_file",
     {{"k.rsp", "--format\n"}}, {"@k.rsp", "json", "SRC"}, {"--format", "json", "SRC"}, nullptr},
    {"nested_from_its_own_folder",
     {{"a/k.rsp", "@b/inner.rsp\nTOP\n"}, {"a/b/inner.rsp", "INNER\n"}},
     {"@a/k.rsp"}, {"a|b|INNER", "a|TOP"}, nullptr},
    {"utf8_mark_dropped", {{"k.rsp", "\xEF\xBB\xBF" "SRC\n"}}, {"@k.rsp"}, {"SRC"}, nullptr},
    {"utf16le_by_its_mark",
     {{"k.rsp", std::string("\xFF\xFE" "S\0R\0C\0\r\0\n\0\xBD\x30\xFC\x30\xB9\x30", 18)}},  // SRC, ソース
     {"@k.rsp"}, {"SRC", "\xE3\x82\xBD\xE3\x83\xBC\xE3\x82\xB9"}, nullptr},
    {"after_double_dash_an_at_is_a_path", {}, {"--", "@k.rsp"}, {"--", "@k.rsp"}, nullptr},
    {"an_option_value_starting_with_at", {}, {"--include", "@*.CBL"}, {"--include", "@*.CBL"}, nullptr},
    {"missing_file_named", {}, {"@nowhere.rsp"}, {}, "@nowhere.rsp: does not exist"},
    {"missing_nested_file_named_with_its_line",
     {{"k.rsp", "SRC\n@gone.rsp\n"}}, {"@k.rsp"}, {}, "k.rsp:2: @gone.rsp: does not exist"},
    {"bad_utf8_named_with_its_line", {{"k.rsp", "SRC\n\xFF\x41\n"}}, {"@k.rsp"}, {}, "k.rsp:2: not UTF-8"},
    {"odd_utf16", {{"k.rsp", std::string("\xFF\xFE" "S", 3)}}, {"@k.rsp"}, {}, "k.rsp: UTF-16 with an odd number"},
    {"nested_too_deep", {{"loop.rsp", "@loop.rsp\n"}}, {"@loop.rsp"}, {}, "loop.rsp:1: @loop.rsp: response files nested more than 8 deep"},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Rows, ExpandTest, ::testing::ValuesIn(kExpandRows),
                         [](const ::testing::TestParamInfo<ExpandRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kardo_check

// The document's Windows path on Linux: the absolute, normal path through
// the mapping that covers it, or on drive C: of its own; the walk's plain
// paths and the spellings that need making absolute or normal alike.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <ostream>
#include <string>

#include "check/rule/document_path.h"
#include "check/text/utf.h"

using namespace kardo_check;

namespace {

struct Row {
    const char* name;
    const char* path;
    const char* windows;  // UTF-8; "{cwd}" for the working folder's part
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// The working folder with each '/' turned into '\' and no drive, since the rows write "C:"
// themselves: in /home/a, "C:{cwd}\SRC\PAY.CBL" becomes "C:\home\a\SRC\PAY.CBL".
std::string WorkingFolderAsWindows() {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return "?";
    std::string windows = cwd;
    for (char& c : windows) c = c == '/' ? '\\' : c;
    // At the root the part is empty, because the rows already put a '\' behind {cwd}; keeping it
    // would make them expect "C:\\SRC" with a doubled separator.
    return windows == "\\" ? "" : windows;
}

class DocumentPath : public testing::TestWithParam<Row> {};

TEST_P(DocumentPath, AsTheEditorsWindowsNamesIt) {
    // The one mapping all rows share; a path outside /srv/cobol is expected on C:. The relative
    // rows therefore need a working folder outside it too.
    const std::vector<PathMapping> mappings = {{u"P:\\COBOL", "/srv/cobol"}};
    std::string expected = GetParam().windows;
    const std::size_t at = expected.find("{cwd}");
    // 5 is the length of "{cwd}"; only the first one in a row is filled in.
    if (at != std::string::npos) expected.replace(at, 5, WorkingFolderAsWindows());
    EXPECT_EQ(Utf16ToUtf8(DocumentWindowsPath(GetParam().path, mappings)), expected);
}

// In dot_dot_into_a_mapping, /srv/x/../cobol has to become /srv/cobol before the mappings are
// compared, or the result would land on C:. In name_of_dots, "..X" and "...CBL" stay, as only a
// part that is exactly "." or ".." is resolved.
INSTANTIATE_TEST_SUITE_P(
    Spellings, DocumentPath,
    testing::Values(Row{"plain", "/home/a/SRC/PAY.CBL", "C:\\home\\a\\SRC\\PAY.CBL"},
                    Row{"mapped", "/srv/cobol/SRC/PAY.CBL", "P:\\COBOL\\SRC\\PAY.CBL"},
                    Row{"mapped_folder_is_not_a_prefix", "/srv/cobolx/PAY.CBL", "C:\\srv\\cobolx\\PAY.CBL"},
                    Row{"dot_part", "/home/a/./SRC/PAY.CBL", "C:\\home\\a\\SRC\\PAY.CBL"},
                    Row{"dot_dot_part", "/home/a/X/../SRC/PAY.CBL", "C:\\home\\a\\SRC\\PAY.CBL"},
                    Row{"dot_dot_into_a_mapping", "/srv/x/../cobol/PAY.CBL", "P:\\COBOL\\PAY.CBL"},
                    Row{"doubled_separator", "/home//a/PAY.CBL", "C:\\home\\a\\PAY.CBL"},
                    Row{"name_of_dots", "/home/a/..X/...CBL", "C:\\home\\a\\..X\\...CBL"},
                    Row{"relative", "SRC/PAY.CBL", "C:{cwd}\\SRC\\PAY.CBL"},
                    Row{"relative_from_dot", "./SRC/PAY.CBL", "C:{cwd}\\SRC\\PAY.CBL"},
                    Row{"relative_from_dots", "././SRC/PAY.CBL", "C:{cwd}\\SRC\\PAY.CBL"},
                    Row{"relative_dot_dot", "SRC/../PAY.CBL", "C:{cwd}\\PAY.CBL"},
                    Row{"relative_doubled_separator", ".//SRC/PAY.CBL", "C:{cwd}\\SRC\\PAY.CBL"}));

}  // namespace

// --map's arguments: a Windows folder and the Linux folder that holds it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "check/windows/path_map.h"
#include "check/text/utf.h"

using namespace kardo_check;

namespace {

// One --map argument and its expected outcome. Rows with ok false leave windowsPrefix and
// linuxPath null, so the test may read them only when ok is true.
struct MappingCase {
    const char* name;
    const char* argument;
    bool ok;
    const char16_t* windowsPrefix;
    const char* linuxPath;
};
// The suite has no name generator, so its tests are numbered; this puts the row's name in the
// output instead.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

class Mapping : public testing::TestWithParam<MappingCase> {};

TEST_P(Mapping, Parses) {
    // Preset so that a parse which writes nothing differs from one that fills both fields.
    PathMapping mapping{u"untouched", "untouched"};
    std::string error;
    EXPECT_EQ(ParsePathMapping(GetParam().argument, mapping, error), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_EQ(Utf16ToUtf8(mapping.windowsPrefix), Utf16ToUtf8(GetParam().windowsPrefix));
        EXPECT_EQ(mapping.linuxPath, GetParam().linuxPath);
        EXPECT_EQ(error, "");
    } else {
        // A rejected argument must leave the caller's prefix as it was and give a reason in error.
        EXPECT_EQ(Utf16ToUtf8(mapping.windowsPrefix), "untouched");
        EXPECT_NE(error, "");
    }
}

// The first '=' divides the sides, so "/srv/s=x" keeps its own. A trailing slash is dropped from
// the Linux side ("/mnt/s/" gives "/mnt/s"), while the Windows side keeps its case ("d:").
INSTANTIATE_TEST_SUITE_P(
    Rows, Mapping,
    testing::Values(
        MappingCase{"drive_folder", "C:\\COBOL=/srv/cobol", true, u"C:\\COBOL", "/srv/cobol"},
        MappingCase{"share", "\\\\SRV\\SHARE=/mnt/s/", true, u"\\\\SRV\\SHARE", "/mnt/s"},
        MappingCase{"drive_alone", "d:=/mnt/d", true, u"d:", "/mnt/d"},
        MappingCase{"root_of_the_current_drive", "\\=/srv/root", true, u"\\", "/srv/root"},
        MappingCase{"japanese_folder", "C:\\\xE3\x82\xBD\xE3\x83\xBC\xE3\x82\xB9=/srv/s=x", true, u"C:\\\u30BD\u30FC\u30B9", "/srv/s=x"},
        MappingCase{"no_equals", "C:\\COBOL", false, nullptr, nullptr},
        MappingCase{"relative_windows_side", "COBOL=/srv/cobol", false, nullptr, nullptr},
        MappingCase{"relative_linux_side", "C:\\COBOL=srv/cobol", false, nullptr, nullptr},
        MappingCase{"empty_linux_side", "C:\\COBOL=", false, nullptr, nullptr},
        MappingCase{"server_without_share", "\\\\SRV=/mnt/s", false, nullptr, nullptr},
        MappingCase{"forbidden_character", "C:\\CO?OL=/srv/cobol", false, nullptr, nullptr},
        MappingCase{"forbidden_in_the_share", "\\\\S?V\\SHARE=/srv/cobol", false, nullptr, nullptr},
        MappingCase{"not_utf8", "C:\\\xFF=/srv/cobol", false, nullptr, nullptr}));

}  // namespace

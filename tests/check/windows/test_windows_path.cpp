// Windows paths taken apart as Windows' full-path rules read them (what
// --map and the resolver then look up).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "check/text/utf.h"
#include "check/windows/windows_path.h"

using namespace kardo_check;

namespace {

// Each row gives ParseWindowsPath one path and states what must come back: the root kind, compared
// on its own, and the rest flattened by Describe into one string. A mismatch then prints as two
// short texts instead of a field-by-field difference. The rows need no test-name generator, so
// GoogleTest numbers them and the name shows up only through PrintTo.
struct PathCase {
    const char* name;
    const char16_t* path;
    WindowsRoot root;
    const char* expected;  // parentSteps, then the components joined by '|', then '/' when it names a folder
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// PathCase; without it a failing row would be printed as raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// "..\..\LIB\A.CBL" becomes "2:LIB|A.CBL" and "LIB\" becomes "0:LIB/". The root is left out, so
// "x:LIB\A.CBL" and "LIB\A.CBL" give the same text and the caller has to compare root as well.
std::string Describe(const WindowsPath& p) {
    std::string text = std::to_string(p.parentSteps) + ":";
    for (std::size_t i = 0; i < p.components.size(); ++i) text += (i ? "|" : "") + Utf16ToUtf8(p.components[i]);
    if (p.namesFolder) text += "/";
    return text;
}

class Path : public testing::TestWithParam<PathCase> {};

TEST_P(Path, NormalisesAsWindows) {
    const WindowsPath parsed = ParseWindowsPath(GetParam().path);
    EXPECT_EQ(parsed.root, GetParam().root);
    EXPECT_EQ(Describe(parsed), GetParam().expected);
}

// Trimming depends on position. In "LIB.\B..\A.CBL" each folder drops a single dot, leaving "LIB"
// and "B.", while the last component drops its whole run of dots and blanks. "LIB\..." therefore
// loses its last component entirely and names the folder LIB. Surplus ".." steps are counted in
// parentSteps for a relative path, but vanish at a drive root or a share.
INSTANTIATE_TEST_SUITE_P(
    Rows, Path,
    testing::Values(
        PathCase{"plain", u"LIB\\A.CBL", WindowsRoot::kRelative, "0:LIB|A.CBL"},
        PathCase{"slash_separates", u"LIB/A.CBL", WindowsRoot::kRelative, "0:LIB|A.CBL"},
        PathCase{"doubled_separators", u"LIB\\\\/A.CBL", WindowsRoot::kRelative, "0:LIB|A.CBL"},
        PathCase{"dot", u".\\LIB\\.\\A.CBL", WindowsRoot::kRelative, "0:LIB|A.CBL"},
        PathCase{"dot_dot_takes_the_one_before", u"LIB\\X\\..\\A.CBL", WindowsRoot::kRelative, "0:LIB|A.CBL"},
        PathCase{"dot_dot_above_the_start", u"..\\..\\LIB\\A.CBL", WindowsRoot::kRelative, "2:LIB|A.CBL"},
        PathCase{"dot_dot_never_above_a_drive_root", u"C:\\..\\..\\A.CBL", WindowsRoot::kDrive, "0:A.CBL"},
        PathCase{"dot_dot_never_above_a_share", u"\\\\SRV\\SHARE\\..\\A.CBL", WindowsRoot::kUnc, "0:A.CBL"},
        PathCase{"last_loses_trailing_dots_and_blanks", u"A.CBL. . ", WindowsRoot::kRelative, "0:A.CBL"},
        PathCase{"folder_loses_one_trailing_dot", u"LIB.\\B..\\A.CBL", WindowsRoot::kRelative, "0:LIB|B.|A.CBL"},
        PathCase{"folder_keeps_trailing_blank", u"LIB \\A.CBL", WindowsRoot::kRelative, "0:LIB |A.CBL"},
        // Three dots are a name (Wine makes ".." of them; Windows does not).
        PathCase{"three_dots_folder_is_a_name", u"...\\A.CBL", WindowsRoot::kRelative, "0:...|A.CBL"},
        PathCase{"last_all_dots_names_the_folder", u"LIB\\...", WindowsRoot::kRelative, "0:LIB/"},
        PathCase{"ends_in_separator", u"LIB\\", WindowsRoot::kRelative, "0:LIB/"},
        PathCase{"ends_in_dot_dot", u"LIB\\X\\..", WindowsRoot::kRelative, "0:LIB/"},
        PathCase{"drive_relative", u"x:LIB\\A.CBL", WindowsRoot::kDriveRelative, "0:LIB|A.CBL"},
        PathCase{"current_drive_root", u"\\LIB\\A.CBL", WindowsRoot::kCurrentDriveRoot, "0:LIB|A.CBL"},
        PathCase{"slash_root", u"/LIB/A.CBL", WindowsRoot::kCurrentDriveRoot, "0:LIB|A.CBL"},
        PathCase{"unc", u"//SRV/SHARE/LIB/A.CBL", WindowsRoot::kUnc, "0:LIB|A.CBL"}));

// FolderText gives the path without its last component. The drive letter comes back in upper case,
// while server and share keep their case and the doubled separator between them shrinks to one.
// "X:A.CBL" must yield "X:" with no backslash, since "X:\" would mean the drive's root instead of
// its current folder.
TEST(WindowsPathRoot, DriveAndShareParts) {
    const WindowsPath drive = ParseWindowsPath(u"c:\\LIB\\A.CBL");
    EXPECT_EQ(Utf16ToUtf8(drive.drive), "C:");
    EXPECT_EQ(Utf16ToUtf8(FolderText(drive)), "C:\\LIB");
    const WindowsPath share = ParseWindowsPath(u"\\\\Srv\\\\Share\\LIB\\A.CBL");
    // A fatal check, because the next lines index both parts.
    ASSERT_EQ(share.uncParts.size(), 2u);
    EXPECT_EQ(Utf16ToUtf8(share.uncParts[0]), "Srv");
    EXPECT_EQ(Utf16ToUtf8(share.uncParts[1]), "Share");
    EXPECT_EQ(Utf16ToUtf8(FolderText(share)), "\\\\Srv\\Share\\LIB");
    EXPECT_EQ(Utf16ToUtf8(FolderText(ParseWindowsPath(u"\\A.CBL"))), "\\");
    EXPECT_EQ(Utf16ToUtf8(FolderText(ParseWindowsPath(u"X:A.CBL"))), "X:");
    EXPECT_EQ(Utf16ToUtf8(FolderText(ParseWindowsPath(u"C:\\A.CBL"))), "C:\\");
}

// Only components are examined, so the colon of "C:\" and the "?" of "\\?\" pass as part of the
// root. In "AB:C" the colon is not in second place, so no drive is read and it stays in the
// component as forbidden.
TEST(WindowsPathForbidden, ControlAndReservedCharacters) {
    // The literal with the control character is split in two because a hex escape takes every hex
    // digit after it: "\x01B" would be the single character 0x1B.
    for (const char16_t* bad : {u"A<B", u"A>B", u"AB:C", u"A\"B", u"A|B", u"A?B", u"A*B", u"A\x01" u"B", u"LIB?\\A", u"\\\\SRV\\SHARE\\A?"}) {
        SCOPED_TRACE(Utf16ToUtf8(bad));
        EXPECT_TRUE(HasForbiddenCharacter(ParseWindowsPath(bad).components));
    }
    // ポ is 83 7C: its trail is the byte of '|', not the character.
    for (const char16_t* good : {u"C:\\A.CBL", u"\\\\?\\C:\\A.CBL", u"\u30DD.CBL", u"A B;C,D=E+F[G]#%&'!~.CBL", u"\uFF1F.CBL"}) {
        SCOPED_TRACE(Utf16ToUtf8(good));
        EXPECT_FALSE(HasForbiddenCharacter(ParseWindowsPath(good).components));
    }
}

// A path's root as Windows reads it, which the full-path rules and the
// existence test on Windows both start from.
struct RootCase {
    // Also the suffix of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::u16string path;
    WindowsRoot root;
    // Kept as written, with case and slashes untouched: "//SRV//SHARE/" gives "//SRV//SHARE",
    // without the separator after the share. A path from the current drive's root gives an empty
    // text, although it starts with a separator.
    std::u16string text;  // what the root takes of the path
    std::u16string server;
    std::u16string share;
    // kUnc alone does not promise a share: "\\SRV" and "\\SRV\" are both kUnc with this false.
    bool hasShare;
};
void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class Root : public testing::TestWithParam<RootCase> {};

TEST_P(Root, KindAndExtent) {
    const RootCase& c = GetParam();
    const WindowsRootSpan span = ParseWindowsRoot(c.path);
    EXPECT_EQ(span.root, c.root);
    EXPECT_EQ(Utf16ToUtf8(span.text), Utf16ToUtf8(c.text));
    EXPECT_EQ(Utf16ToUtf8(span.server), Utf16ToUtf8(c.server));
    EXPECT_EQ(Utf16ToUtf8(span.share), Utf16ToUtf8(c.share));
    EXPECT_EQ(span.hasShare, c.hasShare);
}

// A drive needs a letter, so "1:\X" is relative, and "C:" with nothing behind it is
// drive-relative. "\\?\C:\X" is split like any share, with "?" as the server and "C:" as the
// share.
INSTANTIATE_TEST_SUITE_P(
    WindowsPath, Root,
    testing::Values(RootCase{"Relative", u"LIB\\X.CBL", WindowsRoot::kRelative, u"", u"", u"", false},
                    RootCase{"Dots", u"..\\X", WindowsRoot::kRelative, u"", u"", u"", false},
                    RootCase{"Drive", u"c:\\LIB", WindowsRoot::kDrive, u"c:", u"", u"", false},
                    RootCase{"DriveSlash", u"C:/LIB", WindowsRoot::kDrive, u"C:", u"", u"", false},
                    RootCase{"DriveRelative", u"C:LIB", WindowsRoot::kDriveRelative, u"C:", u"", u"", false},
                    RootCase{"DriveAlone", u"C:", WindowsRoot::kDriveRelative, u"C:", u"", u"", false},
                    RootCase{"NoLetter", u"1:\\X", WindowsRoot::kRelative, u"", u"", u"", false},
                    RootCase{"CurrentDriveRoot", u"\\LIB", WindowsRoot::kCurrentDriveRoot, u"", u"", u"", false},
                    RootCase{"Share", u"\\\\SRV\\SHARE\\LIB", WindowsRoot::kUnc, u"\\\\SRV\\SHARE", u"SRV", u"SHARE", true},
                    RootCase{"ShareBySlashes", u"//SRV//SHARE/", WindowsRoot::kUnc, u"//SRV//SHARE", u"SRV", u"SHARE", true},
                    RootCase{"ServerAlone", u"\\\\SRV", WindowsRoot::kUnc, u"\\\\SRV", u"SRV", u"", false},
                    RootCase{"ServerAndSeparator", u"\\\\SRV\\", WindowsRoot::kUnc, u"\\\\SRV\\", u"SRV", u"", false},
                    RootCase{"DevicePath", u"\\\\?\\C:\\X", WindowsRoot::kUnc, u"\\\\?\\C:", u"?", u"C:", true}),
    [](const testing::TestParamInfo<RootCase>& info) { return std::string(info.param.name); });

}  // namespace

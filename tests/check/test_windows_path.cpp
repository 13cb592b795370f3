// A path's root as Windows reads it, which the full-path rules and the
// existence test on Windows both start from.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "check/text/utf.h"
#include "check/windows/windows_path.h"

using namespace kardo_check;

namespace {

// Gives ParseWindowsRoot one path per row and checks the kind of root it reports, how much of the
// path that root covers, and the server and share names cut from it. The parts are checked
// separately because a UNC root may lack a share, which hasShare tells.
struct RootCase {
    const char* name;
    std::u16string path;
    WindowsRoot root;
    // Empty for a relative path and also for one that starts with a single separator, so the kind
    // is needed to tell those two apart.
    std::u16string text;  // what the root takes of the path
    std::u16string server;
    std::u16string share;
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

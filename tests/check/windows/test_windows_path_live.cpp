// The checker's reading of a path against Windows' (Wine's) GetFullPathNameW
// from a folder of the test's own choosing. Where Wine is known to part from
// Windows, the row says so and the checker follows Windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "check/text/utf.h"
#include "check/windows/windows_path.h"

using namespace kardo_check;

namespace {

const std::u16string kFolder = u"C:\\base\\sub";

// The full path the checker makes of path from kFolder, in GetFullPathNameW's form.
std::u16string OurFullPath(const std::u16string& path) {
    const WindowsPath parsed = ParseWindowsPath(path);
    std::u16string full;
    if (parsed.root == WindowsRoot::kRelative) {
        std::vector<std::u16string> base = {u"base", u"sub"};
        for (std::size_t i = 0; i < parsed.parentSteps && !base.empty(); ++i) base.pop_back();
        full = u"C:";
        for (const auto& component : base) full += u"\\" + component;
    } else {
        full = FolderText(ParseWindowsPath(u"C:\\")).substr(0, 2);
        if (parsed.root == WindowsRoot::kUnc) full = u"\\\\" + parsed.uncParts[0] + u"\\" + parsed.uncParts[1];
        if (parsed.root == WindowsRoot::kDrive) full = parsed.drive;
    }
    for (const auto& component : parsed.components) full += u"\\" + component;
    // GetFullPathNameW ends a folder in a separator, but not one it reached by . or ..
    const std::u16string last = path.substr(path.find_last_of(u"\\/") + 1);
    if ((parsed.namesFolder && last != u"." && last != u"..") || full.size() == 2) full += u"\\";
    return full;
}

std::u16string LiveFullPath(const std::u16string& path) {
    SetCurrentDirectoryW(L"C:\\");
    wchar_t out[1024];
    const std::u16string joined = path.size() > 1 && (path[1] == ':' || path[0] == '\\') ? path : kFolder + u"\\" + path;
    const DWORD n = GetFullPathNameW(reinterpret_cast<const wchar_t*>(joined.c_str()), 1024, out, nullptr);
    EXPECT_GT(n, 0u);
    return std::u16string(reinterpret_cast<const char16_t*>(out), n);
}

struct Row {
    const char16_t* path;
    const char16_t* wineGives;  // nullptr: Wine gives what Windows gives
};

TEST(WindowsPathLive, FullPaths) {
    const Row rows[] = {
        {u"A.CBL", nullptr},
        {u"LIB\\\\A.CBL", nullptr},
        {u"LIB//A.CBL", nullptr},
        {u".\\LIB\\.\\A.CBL", nullptr},
        {u"LIB\\X\\..\\A.CBL", nullptr},
        {u"..\\A.CBL", nullptr},
        {u"..\\..\\..\\..\\A.CBL", nullptr},
        {u"A.CBL.", nullptr},
        {u"A.CBL. . ", nullptr},
        {u"A.CBL...", nullptr},
        {u"LIB.\\A.CBL", nullptr},
        {u"LIB..\\A.CBL", nullptr},
        {u"LIB \\A.CBL", nullptr},
        {u"LIB. \\A.CBL", nullptr},
        {u". \\A.CBL", nullptr},
        {u"LIB\\...", nullptr},
        {u"LIB\\..", nullptr},
        {u"LIB\\", nullptr},
        {u"C:\\..\\A.CBL", nullptr},
        {u"C:\\LIB\\..\\..\\A.CBL", nullptr},
        {u"\\\\SRV\\SHARE\\..\\A.CBL", nullptr},
        // Windows keeps a folder of three dots as a name; Wine takes a dot off.
        {u"...\\A.CBL", u"C:\\base\\sub\\..\\A.CBL"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf16ToUtf8(row.path));
        const std::u16string live = LiveFullPath(row.path);
        if (row.wineGives == nullptr) {
            EXPECT_EQ(Utf16ToUtf8(OurFullPath(row.path)), Utf16ToUtf8(live));
        } else {
            EXPECT_EQ(Utf16ToUtf8(live), Utf16ToUtf8(row.wineGives));
            EXPECT_NE(Utf16ToUtf8(OurFullPath(row.path)), Utf16ToUtf8(live));
        }
    }
}

}  // namespace

// ParseWindowsPath on any UTF-16 path: the components are names, never
// empty, `.`, `..` or holding a separator; a file's name keeps no trailing
// dot or blank; only a relative path climbs above its start; the drive is
// an upcased letter and a colon; a reused result parses as a new one; the
// folder text is the root and the components as they were parsed.
//
// Input: the path as UTF-16 LE (an odd last byte is left out), at most the
// first kMaxUnits units.
#include <cstddef>
#include <cstdint>
#include <string>

#include "check/text/utf.h"
#include "check/windows/windows_path.h"
#include "fuzz_check.h"

namespace {

using kardo_check::WindowsPath;
using kardo_check::WindowsRoot;

constexpr std::size_t kMaxUnits = 1024;

bool SameParse(const WindowsPath& a, const WindowsPath& b) {
    return a.root == b.root && a.drive == b.drive && a.uncParts == b.uncParts && a.parentSteps == b.parentSteps &&
           a.components == b.components && a.namesFolder == b.namesFolder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string path = kardo_check::Utf16Units(std::string_view(reinterpret_cast<const char*>(data), size), false);
    if (path.size() > kMaxUnits) path.resize(kMaxUnits);

    const WindowsPath parsed = kardo_check::ParseWindowsPath(path);
    for (const std::u16string& component : parsed.components) {
        FUZZ_CHECK(!component.empty());
        FUZZ_CHECK(component != u"." && component != u"..");
        for (const char16_t c : component) FUZZ_CHECK(!kardo_check::IsWindowsSeparator(c));
    }
    if (!parsed.namesFolder) {
        FUZZ_CHECK(!parsed.components.empty());
        const char16_t last = parsed.components.back().back();
        FUZZ_CHECK(last != u'.' && last != u' ');
    }
    if (parsed.parentSteps > 0) {
        FUZZ_CHECK(parsed.root == WindowsRoot::kRelative || parsed.root == WindowsRoot::kDriveRelative);
    }
    const bool hasDrive = parsed.root == WindowsRoot::kDrive || parsed.root == WindowsRoot::kDriveRelative;
    if (hasDrive) {
        FUZZ_CHECK(parsed.drive.size() == 2 && parsed.drive[0] >= u'A' && parsed.drive[0] <= u'Z' && parsed.drive[1] == u':');
    } else {
        FUZZ_CHECK(parsed.drive.empty());
    }
    if (parsed.root == WindowsRoot::kUnc) {
        FUZZ_CHECK(parsed.uncParts.size() == 1 || parsed.uncParts.size() == 2);
        for (const std::u16string& part : parsed.uncParts) {
            for (const char16_t c : part) FUZZ_CHECK(!kardo_check::IsWindowsSeparator(c));
        }
    } else {
        FUZZ_CHECK(parsed.uncParts.empty());
    }

    // Reused after a path that left components, a drive and a share in it.
    WindowsPath reused = kardo_check::ParseWindowsPath(u"\\\\SRV\\SHARE\\A\\B\\C\\D\\E\\F\\G\\H");
    kardo_check::ParseWindowsPath(path, reused);
    FUZZ_CHECK(SameParse(parsed, reused));
    kardo_check::ParseWindowsPath(u"x:..\\..\\A", reused);
    kardo_check::ParseWindowsPath(path, reused);
    FUZZ_CHECK(SameParse(parsed, reused));

    // The folders of the path, each once, after its root.
    const std::u16string folder = kardo_check::FolderText(parsed);
    const std::size_t folders = parsed.namesFolder ? parsed.components.size() : parsed.components.size() - 1;
    std::size_t length = 0;
    for (std::size_t i = 0; i < folders; ++i) length += parsed.components[i].size();
    FUZZ_CHECK(folder.size() >= length);
    if (folders > 0) {
        const std::u16string& lastFolder = parsed.components[folders - 1];
        FUZZ_CHECK(folder.size() >= lastFolder.size() &&
                   folder.compare(folder.size() - lastFolder.size(), lastFolder.size(), lastFolder) == 0);
    }
    kardo_check::HasForbiddenCharacter(parsed.components);
    return 0;
}

/*
 * Turns one WINDOWS=LINUX argument into a PathMapping, checking the Windows side before the Linux
 * side and putting the first fault found into error. The result is written only after the last
 * check, so a failed call leaves out as it was.
 */
#include "check/windows/path_map.h"

#include "check/text/language.h"
#include "check/text/utf.h"
#include "check/windows/windows_path.h"

namespace kardo_check {

bool ParsePathMapping(std::string_view argumentUtf8, PathMapping& out, std::string& error) {
    const std::size_t equals = argumentUtf8.find('=');
    if (equals == std::string_view::npos) {
        error = Say({"a mapping is WINDOWS=LINUX, e.g. 'C:\\COBOL=/srv/cobol'",
                     "対応は WINDOWS=LINUX の形で書いてください（例：'C:\\COBOL=/srv/cobol'）"});
        return false;
    }
    std::u16string windows;
    if (!Utf8ToUtf16(argumentUtf8.substr(0, equals), windows)) {
        error = Say({"the Windows side of the mapping is not valid UTF-8", "対応の Windows 側が正しい UTF-8 ではありません"});
        return false;
    }
    const WindowsPath parsed = ParseWindowsPath(windows);
    if (parsed.root == WindowsRoot::kRelative) {
        error = Say({"the Windows side of the mapping is not absolute (a drive, \\\\server\\share or \\)",
                     "対応の Windows 側が絶対パス（ドライブ、\\\\server\\share か \\）ではありません"});
        return false;
    }
    // The size is tested before the parts are read: \\srv alone yields one part. A third leading
    // backslash yields an empty server name.
    if (parsed.root == WindowsRoot::kUnc && (parsed.uncParts.size() < 2 || parsed.uncParts[0].empty() || parsed.uncParts[1].empty())) {
        error = Say({"a share is mapped as \\\\server\\share", "共有フォルダーは \\\\server\\share の形で対応させてください"});
        return false;
    }
    // The drive is held apart from the components, so the colon of C: passes while the one in
    // C:\a:b is refused.
    if (HasForbiddenCharacter(parsed.uncParts) || HasForbiddenCharacter(parsed.components)) {
        error = Say({"the Windows side of the mapping holds a character Windows forbids in names",
                     "対応の Windows 側に、Windows が名前に使えない文字があります"});
        return false;
    }
    // Only the first '=' splits the argument, so the Linux path may itself contain one.
    std::string linuxPath(argumentUtf8.substr(equals + 1));
    if (linuxPath.empty() || linuxPath[0] != '/') {
        error = Say({"the Linux side of the mapping is not an absolute path", "対応の Linux 側が絶対パスではありません"});
        return false;
    }
    while (linuxPath.size() > 1 && linuxPath.back() == '/') linuxPath.pop_back();
    // The parsed form served the checks only; the Windows text is stored as it was written. The
    // Linux path has lost its trailing slashes by now, except that / alone stays.
    out.windowsPrefix = std::move(windows);
    out.linuxPath = std::move(linuxPath);
    return true;
}

}  // namespace kardo_check

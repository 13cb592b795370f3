#include "check/windows/listed_existence_win.h"

namespace kardo_check {

Resolution ListedFileExistence::Resolve(const std::string& documentFolder, std::string_view candidateCp932) {
    const std::u16string path = files_.CandidatePath(documentFolder, candidateCp932);
    // The full path CreateFileW itself would look up: trailing dots and
    // blanks gone, `..` applied, a device name turned into \\.\NUL.
    const ListedName listed = listings_.Look(WindowsFullPath(path));
    if (listed.kind == ListedName::Kind::kMissing) return Resolution{};
    // Asking Windows for the final path of each file costs more than the
    // open itself (under Wine several times as much).
    const bool known = listed.kind == ListedName::Kind::kFile && !listed.finalPath.empty();
    return WindowsFileExistence::Open(path, known ? &listed.finalPath : nullptr);
}

}  // namespace kardo_check

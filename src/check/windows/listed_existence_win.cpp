#include "check/windows/listed_existence_win.h"

namespace kardo_check {

Resolution ListedFileExistence::Resolve(const std::string& documentFolder, std::string_view candidateCp932) {
    const std::u16string path = files_.CandidatePath(documentFolder, candidateCp932);
    // The full path CreateFileW itself would look up: trailing dots and
    // blanks gone, `..` applied, a device name turned into \\.\NUL.
    if (listings_.ProvesMissing(WindowsFullPath(path))) return Resolution{};
    return WindowsFileExistence::Open(path);
}

}  // namespace kardo_check

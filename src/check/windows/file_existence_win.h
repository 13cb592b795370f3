// Windows only: whether a candidate exists, decided as the command decides
// it: relative to the document's folder, the candidate opened read-only.
#pragma once

#include <string>
#include <string_view>

#include "check/windows/existence.h"

namespace kardo_check {

// GetFullPathNameW: the path as CreateFileW resolves it (the path itself when
// that fails).
std::u16string WindowsFullPath(const std::u16string& path);

// Never changes the process's current folder: the candidate is put together
// with the document's full folder as Windows would resolve it after a
// change to that folder (a relative name from it, `\name` from its drive's
// root, `X:name` from it when X is its drive). Keeps the last document's
// folder, so one per thread.
class WindowsFileExistence final : public CandidateExistence {
public:
    // candidateCp932 is decoded with Windows' table of code page 932 (the
    // command's ANSI code page) and opened with CreateFileW read-only; a
    // folder or a file that does not open is missing, as _open says.
    // resolvedPath: the file's full path (UTF-8).
    Resolution Resolve(const std::string& documentFolder, std::string_view candidateCp932) override;

    // Resolve in two steps, for a caller that may know more before opening:
    // the path CreateFileW is given, then the open itself.
    std::u16string CandidatePath(const std::string& documentFolder, std::string_view candidateCp932);
    static Resolution Open(const std::u16string& path);

private:
    std::string lastFolder_;
    std::u16string fullFolder_;  // lastFolder_ made absolute, without a trailing separator
};

}  // namespace kardo_check

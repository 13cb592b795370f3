#include "check/windows/listed_existence_win.h"

namespace kardo_check {

Resolution ListedFileExistence::Resolve(const std::string& documentFolder, std::string_view candidateCp932) {
    if (documentFolder != lastFolder_) {
        lastFolder_ = documentFolder;
        listings_.KeepWithinBound();
        if (resolvedPaths_.size() > kResolvedPathsCapacity) resolvedPaths_.clear();
    }
    const std::u16string path = files_.CandidatePath(documentFolder, candidateCp932);
    // The full path CreateFileW itself would look up: trailing dots and
    // blanks gone, `..` applied, a device name turned into \\.\NUL.
    const std::u16string fullPath = WindowsFullPath(path);
    if (listings_.ProvesMissing(fullPath)) return Resolution{};
    // Opened each time all the same: whether a file opens can change (a
    // writer that shares nothing); where a full path leads does not, in a
    // run over a tree that stays as it is.
    const auto known = resolvedPaths_.find(fullPath);
    const bool isKnown = known != resolvedPaths_.end();
    Resolution resolution = WindowsFileExistence::Open(path, isKnown ? &known->second : nullptr);
    if (!isKnown && resolution.existence == Existence::kExists) {
        resolvedPaths_.emplace(fullPath, resolution.resolvedPath);
    }
    return resolution;
}

}  // namespace kardo_check

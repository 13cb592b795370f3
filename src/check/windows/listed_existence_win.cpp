#include "check/windows/listed_existence_win.h"

namespace kardo_check {
namespace {

// A folder's answers are let go beyond this many: a folder of thousands of
// programs asks for more names than are worth keeping.
constexpr std::size_t kMostFolderAnswers = 4096;

}  // namespace

Resolution SharedOpens::Open(const std::u16string& fullPath, const std::u16string& path) {
    const std::lock_guard<SlimLock> guard(lock_);
    const auto [known, isNew] = answers_.try_emplace(fullPath);
    if (isNew) known->second = WindowsFileExistence::Open(path);
    return known->second;
}

ListedFileExistence::ListedFileExistence(const SharedExistence& shared)
    : listings_(shared.listings), sharedOpens_(shared.opens) {}

Resolution ListedFileExistence::Resolve(const std::string& documentFolder, std::string_view candidateCp932) {
    if (documentFolder != answersFolder_ || answers_.size() >= kMostFolderAnswers) {
        answers_.clear();
        answersFolder_ = documentFolder;
    }
    // Looked up through a key kept between calls: a block of the heap per
    // candidate is what the threads would queue for under Wine.
    candidateKey_.assign(candidateCp932.data(), candidateCp932.size());
    const auto known = answers_.find(candidateKey_);
    if (known != answers_.end()) return known->second;
    return answers_.emplace(candidateKey_, Decide(documentFolder, candidateCp932)).first->second;
}

Resolution ListedFileExistence::Decide(const std::string& documentFolder, std::string_view candidateCp932) {
    const std::u16string path = files_.CandidatePath(documentFolder, candidateCp932);
    // The full path CreateFileW itself would look up: trailing dots and
    // blanks gone, `..` applied, a device name turned into \\.\NUL.
    const std::u16string fullPath = WindowsFullPath(path);
    if (listings_.ProvesMissing(fullPath)) return Resolution{};
    const auto [known, isNew] = opened_.try_emplace(fullPath);
    if (isNew) known->second = sharedOpens_->Open(fullPath, path);
    return known->second;
}

}  // namespace kardo_check

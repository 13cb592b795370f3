#include "check/windows/platform_existence.h"

#include <mutex>

#include "check/windows/folder_resolver_posix.h"

namespace kardo_check {

namespace {

class MappedExistence final : public PlatformExistence {
public:
    MappedExistence(const std::vector<PathMapping>& mappings, std::shared_ptr<FolderCache> folders)
        : resolver_(mappings, std::move(folders)) {}

    Resolution Resolve(const std::string& documentFolder, std::string_view candidateCp932) override {
        return resolver_.Resolve(documentFolder, candidateCp932);
    }
    bool IsUnmappedDirectory(std::string_view directoryCp932) const override {
        return resolver_.IsAbsoluteWindowsPath(directoryCp932) && !resolver_.IsMapped(directoryCp932);
    }

private:
    WindowsPathResolver resolver_;
};

// The existences made while another still lives are of the same run (one
// per thread), and share its folder listings: each folder is listed once a
// run, and freed once, with the last thread's existence. The listings do not
// depend on the mappings, which only choose where a path starts.
std::shared_ptr<FolderCache> FolderCacheOfTheRun() {
    static std::mutex lock;
    static std::weak_ptr<FolderCache> current;
    const std::lock_guard<std::mutex> guard(lock);
    std::shared_ptr<FolderCache> folders = current.lock();
    if (!folders) {
        folders = std::make_shared<FolderCache>();
        current = folders;
    }
    return folders;
}

}  // namespace

std::unique_ptr<PlatformExistence> MakePlatformExistence(const std::vector<PathMapping>& mappings) {
    return std::make_unique<MappedExistence>(mappings, FolderCacheOfTheRun());
}

}  // namespace kardo_check

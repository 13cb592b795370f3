#include "check/windows/platform_existence.h"

#include <mutex>

#include "check/windows/listed_existence_win.h"

namespace kardo_check {

namespace {

class ListedExistence final : public PlatformExistence {
public:
    explicit ListedExistence(std::shared_ptr<SharedExistence> shared) : shared_(std::move(shared)), files_(*shared_) {}
    Resolution Resolve(const std::string& documentFolder, std::string_view candidateCp932) override {
        return files_.Resolve(documentFolder, candidateCp932);
    }
    bool IsUnmappedDirectory(std::string_view) const override { return false; }

private:
    std::shared_ptr<SharedExistence> shared_;  // held, so that the next thread's existence finds it
    ListedFileExistence files_;
};

// The existences made while another still lives are of the same run (one
// per thread), and share its listings and opens, freed with the last one.
std::shared_ptr<SharedExistence> SharedExistenceOfTheRun() {
    static std::mutex lock;
    static std::weak_ptr<SharedExistence> current;
    const std::lock_guard<std::mutex> guard(lock);
    std::shared_ptr<SharedExistence> shared = current.lock();
    if (!shared) {
        shared = std::make_shared<SharedExistence>();
        current = shared;
    }
    return shared;
}

}  // namespace

std::unique_ptr<PlatformExistence> MakePlatformExistence(const std::vector<PathMapping>&) {
    return std::make_unique<ListedExistence>(SharedExistenceOfTheRun());
}

}  // namespace kardo_check

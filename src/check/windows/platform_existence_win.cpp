#include "check/windows/platform_existence.h"

#include "check/windows/listed_existence_win.h"

namespace kardo_check {

namespace {

class ListedExistence final : public PlatformExistence {
public:
    Resolution Resolve(const std::string& documentFolder, std::string_view candidateCp932) override {
        return files_.Resolve(documentFolder, candidateCp932);
    }
    bool IsUnmappedDirectory(std::string_view) const override { return false; }

private:
    ListedFileExistence files_;
};

}  // namespace

std::unique_ptr<PlatformExistence> MakePlatformExistence(const std::vector<PathMapping>&) {
    return std::make_unique<ListedExistence>();
}

}  // namespace kardo_check

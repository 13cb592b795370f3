#include "check/windows/platform_existence.h"

#include "check/windows/folder_resolver_posix.h"

namespace kardo_check {

namespace {

class MappedExistence final : public PlatformExistence {
public:
    explicit MappedExistence(const std::vector<PathMapping>& mappings) : resolver_(mappings) {}

    Resolution Resolve(const std::string& documentFolder, std::string_view candidateCp932) override {
        return resolver_.Resolve(documentFolder, candidateCp932);
    }
    bool IsUnmappedDirectory(std::string_view directoryCp932) const override {
        return resolver_.IsAbsoluteWindowsPath(directoryCp932) && !resolver_.IsMapped(directoryCp932);
    }

private:
    WindowsPathResolver resolver_;
};

}  // namespace

std::unique_ptr<PlatformExistence> MakePlatformExistence(const std::vector<PathMapping>& mappings) {
    return std::make_unique<MappedExistence>(mappings);
}

}  // namespace kardo_check

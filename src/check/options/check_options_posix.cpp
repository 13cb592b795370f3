// Linux: the candidates of absolute folders are found through --map, and
// without a settings file the run has only the defaults.
#include "check/options/option_rows.h"
#include "check/windows/path_map.h"

namespace kardo_check {

namespace {

bool ApplyMap(CheckOptions& options, const std::string& value, std::string& error) {
    PathMapping mapping;
    std::string reason;
    if (!ParsePathMapping(value, mapping, reason)) {
        error = "--map " + ShownValue(value) + ": " + reason;
        return false;
    }
    options.mappings.push_back(std::move(mapping));
    return true;
}

}  // namespace

const char kPlatformSettings[] = "the defaults";

std::vector<OptionRow> PlatformRows() {
    return {{"--map", nullptr, "'WIN=LINUX'",
             "a Windows folder prefix stands for a Linux folder (repeatable),\n"
             "e.g. --map 'C:\\COBOL=/srv/cobol'; a reference through an absolute\n"
             "folder that no --map names is unknown",
             ApplyMap}};
}

const char* OtherPlatformOption(const std::string&) { return nullptr; }

}  // namespace kardo_check

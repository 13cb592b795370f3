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

const Phrase kPlatformSettings = {"the defaults", "既定の値"};

std::vector<OptionRow> PlatformRows() {
    return {{"--map", nullptr, "'WIN=LINUX'",
             "a Windows folder prefix stands for a Linux folder (repeatable),\n"
             "e.g. --map 'C:\\COBOL=/srv/cobol'; a reference through an absolute\n"
             "folder that no --map names is unknown",
             "Windows のフォルダーの先頭部分が Linux のフォルダーを表す\n"
             "（何度でも指定可）。例：--map 'C:\\COBOL=/srv/cobol'。\n"
             "どの --map にもない絶対フォルダーを通る参照は決まらない（unknown）",
             ApplyMap}};
}

const Phrase* OtherPlatformOption(const std::string&) { return nullptr; }

}  // namespace kardo_check

// Windows: the run reads the user's registry key, and opens candidates
// where they are.
#include "check/options/option_rows.h"

namespace kardo_check {

const char kPlatformSettings[] = "the user's registry";

std::vector<OptionRow> PlatformRows() { return {}; }

const char* OtherPlatformOption(const std::string& name) {
    if (name == "--map") {
        return "is for Linux: on Windows the candidates are opened where they are, as the command opens them";
    }
    return nullptr;
}

}  // namespace kardo_check

// Windows: the run reads the user's registry key, and opens candidates
// where they are.
#include "check/options/option_rows.h"

namespace kardo_check {

const Phrase kPlatformSettings = {"the user's registry", "ユーザーのレジストリ"};

std::vector<OptionRow> PlatformRows() { return {}; }

const Phrase* OtherPlatformOption(const std::string& name) {
    static constexpr Phrase kMapIsForLinux = {
        "{1} is for Linux: on Windows the candidates are opened where they are, as the command opens them",
        "{1} は Linux 用です。Windows では、コマンドと同じく候補をその場所で開きます"};
    return name == "--map" ? &kMapIsForLinux : nullptr;
}

}  // namespace kardo_check

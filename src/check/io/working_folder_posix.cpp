#include "check/io/working_folder.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>

#include "check/io/system_reason.h"
#include "check/text/language.h"

namespace kardo_check {

// PATH_MAX, as the resolver takes it: a longer folder is refused here rather
// than taken by one and not the other.
bool WorkingFolder(std::string& folder, std::string& reason) {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) {
        reason = errno == ERANGE ? Fill({"longer than {1} bytes", "{1} バイトより長いパスです"}, {std::to_string(PATH_MAX)})
                                  : LastSystemReason();
        return false;
    }
    folder = buffer;
    return true;
}

}  // namespace kardo_check

#include "check/io/working_folder.h"

#include <limits.h>
#include <unistd.h>

namespace kardo_check {

std::string WorkingFolder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

}  // namespace kardo_check

// kardo-check: the command's rule over every reference line of the files and
// folders given, and what the command would open for each.
#include <string>
#include <vector>

#include "check/run/check_run.h"

int main(int argc, char** argv) {
    // Arguments are taken as UTF-8 whatever the locale, as the file names are.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return kardo_check::RunCheck(arguments);
}

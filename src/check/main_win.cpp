// kardo-check.exe: the command's rule over every reference line of the files
// and folders given, and what the command would open for each.
#include <string>
#include <vector>

#include "check/run/check_run.h"
#include "check/text/utf.h"

// The command line as Windows holds it, wide, so that any file name arrives.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(kardo_check::Utf16ToUtf8(reinterpret_cast<const char16_t*>(argv[i])));
    }
    return kardo_check::RunCheck(arguments);
}

// What a run that checked no file says: what it looked for, and where.
#pragma once

#include <string>
#include <vector>

#include "check/walk/source_files.h"

namespace kardo_check {

// "no file checked: looked for *.CBL, *.COB, *.cpy (in any case) in src",
// or "looked for --include '*.cbl '"; paths: the arguments (UTF-8).
std::string NothingCheckedNote(const SourceFilter& filter, const std::vector<std::string>& paths);

}  // namespace kardo_check

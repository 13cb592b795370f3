// The option table behind the parser and --help: one row per option, with
// what differs between Windows and Linux in the platform twins.
#pragma once

#include <string>
#include <vector>

#include "check/options/check_options.h"

namespace kardo_check {

using ApplyOption = bool (*)(CheckOptions& options, const std::string& value, std::string& error);

struct OptionRow {
    const char* name;       // "--format"
    const char* shortName;  // "-h", or nullptr
    std::string argument;   // its value as --help names it ("N"); empty: it takes none
    std::string help;       // --help's text; each '\n' starts a line of its own below it
    std::string helpJapanese;  // the same in Japanese: --help is said in the language in effect
    ApplyOption apply;      // what it sets; nullptr for the rows that end the parse
    ParseOutcome ends = ParseOutcome::kRun;
};

// Every option, in --help's order.
const std::vector<OptionRow>& OptionRows();

// The platform's own options, listed after --encoding (Linux: --map).
std::vector<OptionRow> PlatformRows();

// What the run reads without --settings or --defaults ("the user's
// registry").
extern const Phrase kPlatformSettings;

// Why this platform refuses an option of the other one, {1} the option's
// name; nullptr for a name that is none.
const Phrase* OtherPlatformOption(const std::string& name);

// value as an error message repeats it: at most kShownValueBytes bytes,
// not cutting a UTF-8 character, then "...".
std::string ShownValue(const std::string& value);

}  // namespace kardo_check

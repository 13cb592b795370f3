// Every kind of finding a run reports, each with a stable id that a shop
// can name (--disable, SARIF's ruleId) and the severity every form shows.
#pragma once

#include <string>
#include <string_view>

#include "check/rule/line_warnings.h"

namespace kardo_check {

// In SARIF's order of rules.
enum class Finding {
    kMissing,
    kUnknown,
    kFound,
    kKeywordCase,
    kQuotedName,
    kTabAfterKeyword,
    kSecondCopy,
    kForeignExtension,
    kHiddenByExtension,
};
constexpr int kFindingCount = 9;

enum class Severity { kError, kWarning, kNote };

// "error", "warning", "note": the words of the GNU and MSVC forms and SARIF's levels.
const char* SeverityWord(Severity severity);

Finding FindingOfWarning(WarningKind kind);

// "missing", "unknown", "found", and a warning's JSON word ("keyword-case").
const char* FindingId(Finding finding);
Severity FindingSeverity(Finding finding);
// One line, and the sentence behind it, for SARIF's rules, in the run's language.
std::string_view FindingSummary(Finding finding);
std::string_view FindingDescription(Finding finding);

using FindingSet = unsigned;
constexpr FindingSet FindingBit(Finding finding) { return 1u << static_cast<unsigned>(finding); }

// A problem's id, as --disable takes it; false for "found" and for words
// that are no id.
bool ParseProblemId(std::string_view word, Finding& out);
// The ids ParseProblemId takes, joined by separator.
std::string ProblemIds(const char* separator);

}  // namespace kardo_check

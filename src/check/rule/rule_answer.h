// What the command's walk answers for one name under given settings, with
// the checker's existence test: the rule run again, for the advice that
// proposes a change of the settings and for counting what it would move.
#pragma once

#include <string>

#include "check/windows/existence.h"
#include "core/settings_table.h"

namespace kardo_check {

struct RuleAnswer {
    Existence outcome = Existence::kMissing;
    std::string candidate;  // cp932: the one found; empty otherwise
    int directory = 0;      // the found candidate's directory k (1..20)
    int extension = 0;      // and its extension j (1..5)
};

// As the walk of document_check: an unknown candidate before the found one
// makes the answer unknown.
RuleAnswer AnswerWith(const SearchSettingsBlock& settings, const char* name, const std::string& documentFolder,
                      CandidateExistence& existence);

bool SameAnswer(const RuleAnswer& a, const RuleAnswer& b);

}  // namespace kardo_check

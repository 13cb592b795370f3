// The lines on which the command's fixed rule will surprise a COBOL
// programmer: each warning says what the command will do and what to write
// instead. A warning never changes what the rule resolves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/windows/existence.h"
#include "check/rule/extension_advice.h"
#include "check/rule/reference_kind.h"
#include "check/rule/rule_answer.h"
#include "core/settings_table.h"

namespace kardo_check {

enum class WarningKind {
    kKeywordCase,
    kQuotedName,
    kTabAfterKeyword,
    kSecondCopy,
    kForeignExtension,
    kHiddenByExtension,
};

struct LineWarning {
    WarningKind kind;
    std::string message;  // UTF-8: what the command will do, and what to write instead
    // The message in English when the run speaks another language, for the
    // forms that stay the same in both (JSON); empty when message is English.
    std::string english = {};
};

// The warning's message as the forms that stay the same in both languages show it.
const std::string& EnglishMessage(const LineWarning& warning);

// "keyword-case", "quoted-name", "tab-after-keyword", "second-copy",
// "foreign-extension", "hidden-by-extension": stable, the JSON's words.
const char* WarningWord(WarningKind kind);

// What the rule cut from a line it took a reference from: the keyword taken
// (kNoKeywordTaken for a lone name) and the name (cp932), which the warnings
// read rather than search the line again.
struct CutReference {
    int taken;
    const char* name;
};

struct WarningContext {
    const SearchSettingsBlock* settings = nullptr;
    KindSet kinds = 0;  // only warnings about these kinds of reference
    const std::string* documentFolder = nullptr;
    // Asked for a name written with an extension the settings lack, for the
    // files beside the one found, and for the advice's walks.
    CandidateExistence* existence = nullptr;
    // The document's other reference lines, counted for an advice; and the
    // line's own number among them. Null: an advice counts nothing.
    OtherReferences* others = nullptr;
    std::size_t line = 0;
    // The walk's answer for the line, when it was checked as a reference;
    // null otherwise.
    const RuleAnswer* found = nullptr;
    // The rule's cut of this line, when it made one; null: cut when needed.
    const CutReference* cut = nullptr;
};

// lineCp932: the line as the rule sees it (zero-terminated, cut at
// kLineCapacity - 1 bytes); keywordHeld: the core's ContainsReferenceKeyword
// of it, which the caller has asked already. Appends to out. A COBOL comment
// line (column 7 '*' or '/', or a first word "*>") never warns; words in
// literals and after "*>" are not keywords.
void AddLineWarnings(const char* lineCp932, const WarningContext& context, bool keywordHeld,
                     std::vector<LineWarning>& out);

// False when AddLineWarnings adds nothing for the line, whatever the
// context: the line (its bytes, as the rule sees it) holds no keyword of
// the rule and no COPY or CALL in any case. Cheap; it reads only line.
bool MayWarn(std::string_view lineCp932, bool keywordHeld);

}  // namespace kardo_check

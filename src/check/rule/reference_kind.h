// The kinds of reference, by the keyword the command's rule took: the words
// of --only, of the TSV's KEYWORD column and of the JSON.
#pragma once

#include <string>
#include <string_view>

namespace kardo_check {

// kWord: a line that holds a keyword the rule does not take, so that the
// first word is taken.
enum class ReferenceKind { kDrive, kCopy, kCb, kCall, kInclude, kWord };

// "drive", "copy", "cb", "call", "include", "word".
const char* KindWord(ReferenceKind kind);

// The kind of a line for which ContainsReferenceKeyword holds.
ReferenceKind KindOfLine(const char* lineCp932);

// The kind's index in kReferenceKeywords; kNoKeywordTaken for kWord.
int KeywordIndex(ReferenceKind kind);

using KindSet = unsigned;
constexpr KindSet KindBit(ReferenceKind kind) { return 1u << static_cast<unsigned>(kind); }
bool HasKind(KindSet set, ReferenceKind kind);

// The default of --only: copy, cb, include (the user guides' section 9 says why).
KindSet DefaultKinds();

// "copy,cb" in any case; false with a one-line reason for an unknown word or
// an empty list.
bool ParseKindList(std::string_view list, KindSet& out, std::string& error);

}  // namespace kardo_check

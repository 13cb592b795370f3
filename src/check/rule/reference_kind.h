// The kinds of reference, by the keyword the command's rule took: the words
// of --only, of the TSV's KEYWORD column and of the JSON.
#pragma once

#include <string>
#include <string_view>

namespace kardo_check {

// Which lines each kind checks: kDrive, the lines on which the rule takes
// ":\" (at byte 4 or later); kCopy to kInclude, those on which it takes that
// keyword; kWord, those on which it takes none and opens the first word:
// a line holding a ":\" only in its first three bytes (C:\X.CBL), and a
// line that is a name alone (ABC.CBL: one word between blanks). A line of
// several words without a keyword (MOVE A TO B.) is no reference.
enum class ReferenceKind { kDrive, kCopy, kCb, kCall, kInclude, kWord };

// "drive", "copy", "cb", "call", "include", "word".
const char* KindWord(ReferenceKind kind);

// The kind of a line for which ContainsReferenceKeyword holds, or of a
// lone name (kWord).
ReferenceKind KindOfLine(const char* lineCp932);
// The same from the keyword the rule took (TakenKeywordIndex).
ReferenceKind KindOfKeyword(int taken);

// A line without a keyword that kWord checks: one word, no blank inside it
// once the blanks around it are left out. line: as the rule sees it.
bool IsLoneName(std::string_view lineCp932);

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

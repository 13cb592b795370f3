/*
 * Translates between the kinds of reference, their words and their indexes in kReferenceKeywords,
 * and turns a list of words into a set of kinds. kAllKinds drives the parsing, and kKeywordKinds
 * ties an index to its kind in both directions. A set holds one bit per kind, so a kind named
 * twice does no harm.
 */
#include "check/rule/reference_kind.h"

#include "check/text/ascii_case.h"
#include "check/text/language.h"
#include "core/reference.h"

namespace kardo_check {
namespace {

// A kind missing here could not be parsed from its word and would be left out of "all".
constexpr ReferenceKind kAllKinds[] = {ReferenceKind::kDrive, ReferenceKind::kCopy, ReferenceKind::kCb,
                                       ReferenceKind::kCall,  ReferenceKind::kInclude, ReferenceKind::kWord};

// In the order of kReferenceKeywords.
constexpr ReferenceKind kKeywordKinds[kReferenceKeywordCount] = {
    ReferenceKind::kDrive, ReferenceKind::kCopy, ReferenceKind::kCb, ReferenceKind::kCall, ReferenceKind::kInclude};

constexpr std::string_view kAllWord = "all";

bool KindOfWord(std::string_view word, ReferenceKind& out) {
    for (const ReferenceKind kind : kAllKinds) {
        if (word == KindWord(kind)) {
            out = kind;
            return true;
        }
    }
    return false;
}

}  // namespace

const char* KindWord(ReferenceKind kind) {
    switch (kind) {
        case ReferenceKind::kDrive: return "drive";
        case ReferenceKind::kCopy: return "copy";
        case ReferenceKind::kCb: return "cb";
        case ReferenceKind::kCall: return "call";
        case ReferenceKind::kInclude: return "include";
        case ReferenceKind::kWord: return "word";
    }
    return "word";
}

ReferenceKind KindOfLine(const char* lineCp932) { return KindOfKeyword(TakenKeywordIndex(lineCp932)); }

// kNoKeywordTaken is sorted out first because it stands for no entry of the table; any other value
// has to be a valid index.
ReferenceKind KindOfKeyword(int taken) { return taken == kNoKeywordTaken ? ReferenceKind::kWord : kKeywordKinds[taken]; }

// Only the blank separates words. "  ABC.CBL " gives first 2 and last 8, and the seven bytes from
// 2 hold no blank: true. An empty or all-blank line is false.
bool IsLoneName(std::string_view lineCp932) {
    const std::size_t first = lineCp932.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const std::size_t last = lineCp932.find_last_not_of(' ');
    return lineCp932.substr(first, last - first + 1).find(' ') == std::string_view::npos;
}

int KeywordIndex(ReferenceKind kind) {
    for (int index = 0; index < kReferenceKeywordCount; ++index) {
        if (kKeywordKinds[index] == kind) return index;
    }
    return kNoKeywordTaken;
}

bool HasKind(KindSet set, ReferenceKind kind) { return (set & KindBit(kind)) != 0; }

KindSet DefaultKinds() {
    return KindBit(ReferenceKind::kCopy) | KindBit(ReferenceKind::kCb) | KindBit(ReferenceKind::kInclude);
}

bool ParseKindList(std::string_view list, KindSet& out, std::string& error) {
    KindSet kinds = 0;
    std::size_t start = 0;
    // With <=, an empty list or a comma at the end gets one more round with an empty word, which
    // is an error. "copy," has size 5 and start reaches 5, so that round runs; "copy,cb" has size
    // 7 and start reaches 8, so the loop ends.
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        // Case is folded but blanks are not trimmed: "copy, cb" fails on " cb".
        const std::string word = AsciiLowercase(list.substr(start, end - start));
        ReferenceKind kind;
        if (word == kAllWord) {
            for (const ReferenceKind each : kAllKinds) kinds |= KindBit(each);
        } else if (KindOfWord(word, kind)) {
            kinds |= KindBit(kind);
        } else {
            error = word.empty() ? std::string(Say({"an empty kind in the list (kinds: drive, copy, cb, call, include, "
                                                    "word, all)",
                                                    "一覧に空の種類があります（種類：drive、copy、cb、call、include、"
                                                    "word、all）"}))
                                 : Fill({"unknown kind '{1}' (kinds: drive, copy, cb, call, include, word, all)",
                                         "'{1}' という種類はありません（種類：drive、copy、cb、call、include、word、"
                                         "all）"},
                                        {word});
            return false;
        }
        start = end + 1;
    }
    // Set only when the whole list has parsed; after an error the caller's set is as it was.
    out = kinds;
    return true;
}

}  // namespace kardo_check

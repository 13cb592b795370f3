/*
 * Gives each finding its id, severity, one-line summary and longer description, and turns an id
 * typed by the user back into its finding. The lookups are switches over the enumeration, and a
 * value outside it falls through to the return behind the switch. FindingId is the one place that
 * decides an id's spelling: ParseProblemId and ProblemIds both count through the enumeration and
 * ask it, so what is accepted and what is listed cannot drift apart. Nothing here keeps state.
 */
#include "check/report/findings.h"

#include "check/text/language.h"

namespace kardo_check {

const char* SeverityWord(Severity severity) {
    switch (severity) {
        case Severity::kError: return "error";
        case Severity::kWarning: return "warning";
        case Severity::kNote: return "note";
    }
    // Reached only by a value outside the enumeration, as each severity has returned above.
    return "note";
}

// Lets a line warning pass through the same disabled bits, ids and severities as a reference's own
// finding. The pairs are spelled out instead of cast because the values need not agree: Finding
// has three outcomes ahead of its warnings, so kKeywordCase is 3 there.
Finding FindingOfWarning(WarningKind kind) {
    switch (kind) {
        case WarningKind::kKeywordCase: return Finding::kKeywordCase;
        case WarningKind::kQuotedName: return Finding::kQuotedName;
        case WarningKind::kTabAfterKeyword: return Finding::kTabAfterKeyword;
        case WarningKind::kSecondCopy: return Finding::kSecondCopy;
        case WarningKind::kForeignExtension: return Finding::kForeignExtension;
        case WarningKind::kHiddenByExtension: return Finding::kHiddenByExtension;
    }
    return Finding::kKeywordCase;
}

// The warnings borrow WarningWord, so the id that --disable takes is the word JSON writes as a
// warning's "kind". A change to that word changes both.
const char* FindingId(Finding finding) {
    switch (finding) {
        case Finding::kMissing: return "missing";
        case Finding::kUnknown: return "unknown";
        case Finding::kFound: return "found";
        case Finding::kKeywordCase: return WarningWord(WarningKind::kKeywordCase);
        case Finding::kQuotedName: return WarningWord(WarningKind::kQuotedName);
        case Finding::kTabAfterKeyword: return WarningWord(WarningKind::kTabAfterKeyword);
        case Finding::kSecondCopy: return WarningWord(WarningKind::kSecondCopy);
        case Finding::kForeignExtension: return WarningWord(WarningKind::kForeignExtension);
        case Finding::kHiddenByExtension: return WarningWord(WarningKind::kHiddenByExtension);
    }
    return "found";
}

// Sets how a finding is labelled, not how the run ends: an unknown reference is a warning here,
// yet ExitStatus returns kExitMissing for it just as for a missing one.
Severity FindingSeverity(Finding finding) {
    switch (finding) {
        case Finding::kMissing: return Severity::kError;
        // The file may well be there: the check cannot tell without --map.
        case Finding::kUnknown: return Severity::kWarning;
        case Finding::kFound: return Severity::kNote;
        case Finding::kKeywordCase:
        case Finding::kQuotedName:
        case Finding::kTabAfterKeyword:
        case Finding::kSecondCopy:
        case Finding::kForeignExtension:
        case Finding::kHiddenByExtension: return Severity::kWarning;
    }
    return Severity::kNote;
}

// Each pair holds the English text first and the Japanese second. They are string literals, so a
// view of one stays valid for the whole run.
std::string_view FindingSummary(Finding finding) {
    switch (finding) {
        case Finding::kMissing:
            return Say({"The command finds no file for the reference.", "コマンドは参照のファイルを見つけられません。"});
        case Finding::kUnknown:
            return Say({"The reference depends on a folder that no --map names.",
                        "参照が、どの --map にもないフォルダーに頼っています。"});
        case Finding::kFound:
            return Say({"The file the command opens for the reference.", "コマンドが参照に開くファイルです。"});
        case Finding::kKeywordCase:
            return Say({"COPY in lower or mixed case is no keyword to the command.",
                        "小文字や大文字・小文字混じりの COPY は、コマンドにとってキーワードではありません。"});
        case Finding::kQuotedName:
            return Say({"The apostrophes of COPY 'NAME' stay in the name.",
                        "COPY 'NAME' のアポストロフィーは名前に残ります。"});
        case Finding::kTabAfterKeyword:
            return Say({"COPY followed by a tab is not recognised.", "後ろがタブの COPY はキーワードになりません。"});
        case Finding::kSecondCopy:
            return Say({"Only the first COPY of a line is followed.", "行の最初の COPY だけをたどります。"});
        case Finding::kForeignExtension:
            return Say({"The name's extension is not among the settings' extensions.",
                        "名前の拡張子が設定の拡張子にありません。"});
        case Finding::kHiddenByExtension:
            return Say({"The file found hides another of the same name beside it.",
                        "見つかったファイルの陰に、隣の同じ名前のファイルが隠れています。"});
    }
    return "";
}

// The texts of the three outcomes only explain; those of the six warnings also end with what to
// change. The compiler joins neighbouring literals as they are, so an English piece needs its
// closing blank, while a Japanese piece may break within a word and must not get one.
std::string_view FindingDescription(Finding finding) {
    switch (finding) {
        case Finding::kMissing:
            return Say({"None of the candidates that the search folders and extensions of the settings give exists: "
                        "the command opens nothing for this line.",
                        "設定の検索フォルダーと拡張子から作る候補が、どれもありません。コマンドはこの行では何も開き"
                        "ません。"});
        case Finding::kUnknown:
            return Say({"A search folder with a drive or a share comes before the file found, or no file is found, "
                        "and no --map says where that folder lives here.",
                        "ドライブや共有フォルダーの付いた検索フォルダーが、見つかったファイルより前にあるか、ファイ"
                        "ルが見つかりません。そのフォルダーがここでどこにあるかを示す --map はありません。"});
        case Finding::kFound:
            return Say({"The first candidate that exists, as the command builds it, and the file it is.",
                        "存在する最初の候補（コマンドが組み立てたとおりのもの）と、それが指すファイルです。"});
        case Finding::kKeywordCase:
            return Say({"The keyword is upper-case COPY only, so the command takes the line's first word as the name. "
                        "Write COPY in upper case.",
                        "キーワードは大文字の COPY だけなので、コマンドは行の最初の語を名前として取ります。COPY は"
                        "大文字で書いてください。"});
        case Finding::kQuotedName:
            return Say({"The command keeps the apostrophes as part of the name. Write COPY NAME or COPY \"NAME\".",
                        "コマンドはアポストロフィーを名前の一部として残します。COPY NAME か COPY \"NAME\" と書いて"
                        "ください。"});
        case Finding::kTabAfterKeyword:
            return Say({"The command looks for COPY followed by a blank. Put one blank after COPY.",
                        "コマンドは後ろに空白のある COPY を探します。COPY の後ろは空白 1 つにしてください。"});
        case Finding::kSecondCopy:
            return Say({"The command follows the first COPY of the line only. Put each COPY on a line of its own.",
                        "コマンドは行の最初の COPY しかたどりません。COPY は 1 行に 1 つずつ書いてください。"});
        case Finding::kForeignExtension:
            return Say({"The command drops an extension it does not know and tries the settings' ones. "
                        "Add the extension to the settings.",
                        "コマンドは知らない拡張子を外し、設定の拡張子を付けて試します。その拡張子を設定に加えて"
                        "ください。"});
        case Finding::kHiddenByExtension:
            return Say({"An extension earlier in the settings' order wins: the command opens that file and never the "
                        "other of the same name in the same folder. Set the extensions so that the one meant comes "
                        "first.",
                        "設定の順で前にある拡張子が勝ちます。コマンドはそのファイルを開き、同じフォルダーの同じ名前"
                        "のもう一方は決して開きません。意図した拡張子が先に来るように設定してください。"});
    }
    return "";
}

// Compares the word exactly, upper and lower case included, and writes out only on a match, so a
// caller's value survives a false. "unknown" matches at i = 1; "found" is passed over at i = 2 and
// the loop runs on to the false.
bool ParseProblemId(std::string_view word, Finding& out) {
    // The cast relies on the values running from 0 without a gap, and on kFindingCount growing
    // with the enumeration; with too small a count the last ids would be neither accepted nor
    // listed.
    for (int i = 0; i < kFindingCount; ++i) {
        const Finding finding = static_cast<Finding>(i);
        // A found reference is no problem to switch off: form.found decides whether it shows. The
        // other comparison is of text, not of pointers, because word is a string_view.
        if (finding == Finding::kFound || word != FindingId(finding)) continue;
        out = finding;
        return true;
    }
    return false;
}

// The ids come in the enumeration's order. With ", " as separator the text begins "missing,
// unknown, keyword-case".
std::string ProblemIds(const char* separator) {
    std::string ids;
    for (int i = 0; i < kFindingCount; ++i) {
        const Finding finding = static_cast<Finding>(i);
        if (finding == Finding::kFound) continue;
        // An empty ids marks the first round, so the separator stands between ids and never at
        // either end.
        if (!ids.empty()) ids += separator;
        ids += FindingId(finding);
    }
    return ids;
}

}  // namespace kardo_check

#include "check/report/findings.h"

namespace kardo_check {

const char* SeverityWord(Severity severity) {
    switch (severity) {
        case Severity::kError: return "error";
        case Severity::kWarning: return "warning";
        case Severity::kNote: return "note";
    }
    return "note";
}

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

const char* FindingSummary(Finding finding) {
    switch (finding) {
        case Finding::kMissing: return "The command finds no file for the reference.";
        case Finding::kUnknown: return "The reference depends on a folder that no --map names.";
        case Finding::kFound: return "The file the command opens for the reference.";
        case Finding::kKeywordCase: return "COPY in lower or mixed case is no keyword to the command.";
        case Finding::kQuotedName: return "The apostrophes of COPY 'NAME' stay in the name.";
        case Finding::kTabAfterKeyword: return "COPY followed by a tab is not recognised.";
        case Finding::kSecondCopy: return "Only the first COPY of a line is followed.";
        case Finding::kForeignExtension: return "The name's extension is not among the settings' extensions.";
        case Finding::kHiddenByExtension: return "The file found hides another of the same name beside it.";
    }
    return "";
}

const char* FindingDescription(Finding finding) {
    switch (finding) {
        case Finding::kMissing:
            return "None of the candidates that the search folders and extensions of the settings give exists: "
                   "the command opens nothing for this line.";
        case Finding::kUnknown:
            return "A search folder with a drive or a share comes before the file found, or no file is found, "
                   "and no --map says where that folder lives here.";
        case Finding::kFound:
            return "The first candidate that exists, as the command builds it, and the file it is.";
        case Finding::kKeywordCase:
            return "The keyword is upper-case COPY only, so the command takes the line's first word as the name. "
                   "Write COPY in upper case.";
        case Finding::kQuotedName:
            return "The command keeps the apostrophes as part of the name. Write COPY NAME or COPY \"NAME\".";
        case Finding::kTabAfterKeyword:
            return "The command looks for COPY followed by a blank. Put one blank after COPY.";
        case Finding::kSecondCopy:
            return "The command follows the first COPY of the line only. Put each COPY on a line of its own.";
        case Finding::kForeignExtension:
            return "The command drops an extension it does not know and tries the settings' ones. "
                   "Add the extension to the settings.";
        case Finding::kHiddenByExtension:
            return "An extension earlier in the settings' order wins: the command opens that file and never the "
                   "other of the same name in the same folder. Set the extensions so that the one meant comes first.";
    }
    return "";
}

bool ParseProblemId(std::string_view word, Finding& out) {
    for (int i = 0; i < kFindingCount; ++i) {
        const Finding finding = static_cast<Finding>(i);
        if (finding == Finding::kFound || word != FindingId(finding)) continue;
        out = finding;
        return true;
    }
    return false;
}

std::string ProblemIds(const char* separator) {
    std::string ids;
    for (int i = 0; i < kFindingCount; ++i) {
        const Finding finding = static_cast<Finding>(i);
        if (finding == Finding::kFound) continue;
        if (!ids.empty()) ids += separator;
        ids += FindingId(finding);
    }
    return ids;
}

}  // namespace kardo_check

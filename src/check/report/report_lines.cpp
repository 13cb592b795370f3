/*
 * Holds what the report forms share: the list of a line's findings with their messages, and the
 * writing of numbers, paths and TSV fields. CollectFindings leaves out what is ignored or
 * disabled, has ReferenceMessage word the reference's outcome, and takes each warning's message as
 * it is. Paths of found files go through ShownResolvedPath, which shortens them against the
 * working folder. The Append functions add to the caller's string and never clear it.
 */
#include "check/report/report_lines.h"

#include <charconv>

#include "check/rule/reference_kind.h"
#include "check/text/cp932_table.h"
#include "check/text/display_text.h"
#include "check/text/language.h"
#include "check/text/utf.h"

namespace kardo_check {

namespace {

// The digits of a std::size_t, with room to spare.
constexpr std::size_t kNumberCapacity = 24;

// "copy TAXTABLE", as every form names the reference.
std::string What(const LineResult& result) {
    std::string what = KindWord(result.kind);
    what += ' ';
    AppendDisplayCp932(result.name, what);
    return what;
}

std::string ReferenceMessage(const ReportForm& form, const std::string& filePath, const LineResult& result) {
    const std::string what = What(result);
    switch (result.outcome) {
        case Existence::kExists: {
            std::string message = what + ": ";
            // The candidate is code page 932 and the resolved path UTF-8, so each needs its own
            // display function.
            AppendDisplayCp932(result.candidate, message);
            message += " -> ";
            AppendDisplayUtf8(ShownResolvedPath(form, filePath, result.resolvedPath), message);
            return message;
        }
        case Existence::kMissing: {
            const std::string tried = std::to_string(result.tried);
            // Only the English differs between one and many; 0 takes the plural below.
            if (result.tried == 1) {
                return Fill({"{1}: not found ({2} candidate tried)", "{1}: 見つかりません（候補を {2} 個試しました）"},
                            {what, tried});
            }
            return Fill({"{1}: not found ({2} candidates tried)", "{1}: 見つかりません（候補を {2} 個試しました）"},
                        {what, tried});
        }
        case Existence::kUnknown: {
            std::string shown;
            // A reason given with the result goes before the general sentence about an unmapped
            // folder.
            if (!result.unknownReason.empty()) {
                AppendDisplayUtf8(result.unknownReason, shown);
                return what + ": " + shown;
            }
            // The prefix is UTF-16, so it is converted before the display function, which takes
            // UTF-8.
            AppendDisplayUtf8(Utf16ToUtf8(result.unmappedPrefix), shown);
            return Fill({"{1}: depends on {2}, which no --map names", "{1}: どの --map にもないフォルダー {2} に頼っています"},
                        {what, shown});
        }
    }
    return what;
}

Finding ReferenceFinding(Existence outcome) {
    switch (outcome) {
        case Existence::kExists: return Finding::kFound;
        case Existence::kMissing: return Finding::kMissing;
        case Existence::kUnknown: return Finding::kUnknown;
    }
    return Finding::kMissing;
}

}  // namespace

// Disabling wins over everything; what is left is shown, except that a found reference also needs
// form.found.
bool IsShown(const ReportForm& form, Finding finding) {
    if ((form.disabled & FindingBit(finding)) != 0) return false;
    return finding != Finding::kFound || form.found;
}

// Appends to out without clearing it: the reference's finding first, then the warnings in the
// line's order. An ignored reference loses only its own finding, and its warnings are still
// collected. The last member is true for the reference's finding and false for a warning.
void CollectFindings(const ReportForm& form, const std::string& filePath, const LineResult& result,
                     std::vector<FindingLine>& out) {
    if (result.isReference && !IsIgnored(form, result)) {
        const Finding finding = ReferenceFinding(result.outcome);
        if (IsShown(form, finding)) out.push_back({finding, ReferenceMessage(form, filePath, result), true});
    }
    for (const LineWarning& warning : result.warnings) {
        const Finding finding = FindingOfWarning(warning.kind);
        if (IsShown(form, finding)) out.push_back({finding, warning.message, false});
    }
}

void AppendNumber(std::size_t number, std::string& out) {
    char digits[kNumberCapacity];
    // to_chars follows no locale and writes no closing NUL, so the end it returns bounds the
    // append. A 64-bit number has at most 20 digits, so it fits and the error code needs no look.
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, written.ptr);
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A leading separator covers "/x" and a share. A colon in second place covers a drive, and "C:x",
// which has no separator, counts as well.
bool IsAbsolutePath(std::string_view path) {
    if (!path.empty() && IsSeparator(path[0])) return true;
    return path.size() >= 2 && path[1] == ':';
}

// Compares bytes, so a folder spelled in another case is not recognised and the path stays whole.
// The result is a view into path, not a copy.
std::string_view BelowFolder(std::string_view folder, std::string_view path) {
    // Also keeps path[folder.size()] in range below.
    if (folder.empty() || path.size() <= folder.size() + 1) return path;
    if (path.compare(0, folder.size(), folder) != 0) return path;
    // The root folder ends in its separator already.
    if (IsSeparator(folder.back())) return path.substr(folder.size());
    // A shared beginning is not enough: with folder "/home/a", the path "/home/ab/c" has 'b' where
    // the separator should be and stays whole, while "/home/a/x" becomes "x".
    if (!IsSeparator(path[folder.size()])) return path;
    return path.substr(folder.size() + 1);
}

std::string_view ShownResolvedPath(const ReportForm& form, const std::string& filePath, std::string_view resolved) {
    if (IsAbsolutePath(filePath)) return resolved;
    return BelowFolder(form.workingFolder, resolved);
}

void AppendTsvField(std::string_view bytes, FieldBytes encoding, std::string& out) {
    // Cut at each byte that is a backslash of its own (in code page 932
    // 0x5C is also a trail byte: ソ is 83 5C); each piece between shown as
    // the display shows it, each run of backslashes once what follows is known.
    std::size_t backslashes = 0;
    std::string shown;
    auto appendPiece = [&](std::string_view piece) {
        shown.clear();
        if (encoding == FieldBytes::kCp932) {
            AppendDisplayCp932(piece, shown);
        } else {
            AppendDisplayUtf8(piece, shown);
        }
        // A piece holds no backslash of its own, so a leading one in shown comes from the
        // display's escaping. Before that or an 'x', a single backslash from the field could be
        // read as part of an escape, so the run is doubled: a\xb is written a\\xb, while a\b stays
        // as it is.
        const bool leadsToAnX = !shown.empty() && (shown[0] == 'x' || shown[0] == '\\');
        out.append(leadsToAnX ? 2 * backslashes : backslashes, '\\');
        backslashes = 0;
        out += shown;
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        if (bytes[i] == '\\') {
            // The piece before the backslash goes out first, as it settles how the run ahead of it
            // is written. Backslashes in a row leave no piece between them and only add to the
            // count.
            if (i > start) appendPiece(bytes.substr(start, i - start));
            ++backslashes;
            start = ++i;
            continue;
        }
        // Only code page 932 needs this test: in UTF-8 the byte 0x5C is never part of a longer
        // character.
        const bool lead = encoding == FieldBytes::kCp932 && cp932_table::kLeadRow[static_cast<unsigned char>(bytes[i])] != 0;
        // Stepping over both bytes keeps a trail byte 0x5C from being taken for a backslash. A
        // lead byte at the very end steps by one, so i stays within the size.
        i += lead && i + 1 < bytes.size() ? 2 : 1;
    }
    if (start < bytes.size()) appendPiece(bytes.substr(start));
    // Nothing follows a closing run, so it is not doubled.
    out.append(backslashes, '\\');
}

}  // namespace kardo_check

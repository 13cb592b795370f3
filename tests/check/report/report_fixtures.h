// The results that the report's tests show in each form.
#pragma once

#include <string>
#include <utility>

#include "check/report/report.h"

namespace kardo_check {

// ﾃｷｽﾄ検索 in UTF-8, the start of the command's status texts.
#define TEXT_SEARCH "\xEF\xBE\x83\xEF\xBD\xB7\xEF\xBD\xBD\xEF\xBE\x84\xE6\xA4\x9C\xE7\xB4\xA2"

inline constexpr char kWorkingFolder[] = "/w";
inline constexpr char kFile[] = "src/PAY.CBL";

inline LineResult Found() {
    LineResult r;
    r.line = 12;
    r.column = 8;
    r.isReference = true;
    r.kind = ReferenceKind::kCopy;
    r.name = "DATEWORK";
    r.outcome = Existence::kExists;
    r.candidate = ".\\COPY\\DATEWORK.CBL";
    r.resolvedPath = "/w/src/COPY/DATEWORK.CBL";
    r.tried = 3;
    return r;
}

inline LineResult Missing(int tried = 10) {
    LineResult r;
    r.line = 3;
    r.column = 2;
    r.isReference = true;
    r.kind = ReferenceKind::kCb;
    r.name = "TAXTABLE";
    r.outcome = Existence::kMissing;
    r.tried = tried;
    return r;
}

inline LineResult Unknown() {
    LineResult r;
    r.line = 4;
    r.isReference = true;
    r.kind = ReferenceKind::kInclude;
    r.name = "STDIO.H";
    r.outcome = Existence::kUnknown;
    r.unmappedPrefix = u"C:\\LIB";
    r.tried = 2;
    return r;
}

inline LineResult WarningOnly() {
    LineResult r;
    r.line = 7;
    r.warnings.push_back({WarningKind::kKeywordCase, "Copy is \"no\" keyword"});
    return r;
}

inline LineResult FoundWithWarning() {
    LineResult r = Found();
    r.warnings.push_back({WarningKind::kSecondCopy, "only the first COPY opens"});
    return r;
}

inline LineResult FoundWithTrail() {
    LineResult r = Found();
    r.trail = {{".\\DATEWORK.CBL", Existence::kMissing}, {"C:\\LIB\\DATEWORK.CBL", Existence::kUnknown},
               {".\\COPY\\DATEWORK.CBL", Existence::kExists}};
    return r;
}

// ソ.CBL, its trail byte 5C no backslash; then a tab and a byte that is not
// UTF-8 in the file's own name.
inline LineResult JapaneseName() {
    LineResult r = Found();
    r.name = "\x83\x5C.CBL";
    r.candidate = ".\\\x83\x5C.CBL";
    r.resolvedPath = "/w/src/\xE3\x82\xBD.CBL";
    return r;
}

inline LineResult ControlInName() {
    LineResult r = Missing(1);
    r.name = "A\tB";
    return r;
}

inline LineResult ResolvedAt(std::string path) {
    LineResult r = Found();
    r.resolvedPath = std::move(path);
    return r;
}

}  // namespace kardo_check

// One document through the command's rule: every reference line of the
// kinds asked for, what the command would open for it, and the lines on
// which the rule will surprise a COBOL programmer.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check/text/document_text.h"
#include "check/windows/existence.h"
#include "check/windows/path_map.h"
#include "check/rule/line_warnings.h"
#include "check/rule/noise.h"
#include "check/rule/reference_kind.h"
#include "core/settings_table.h"

namespace kardo_check {

struct CandidateTry {
    std::string candidate;  // cp932, as the command built it
    Existence existence;
};

struct LineResult {
    std::size_t line = 0;       // 1-based
    // Where the reference starts, in code page 932 characters from 1 (a
    // double-byte character and a tab count 1): the keyword; for a drive its
    // letter, for a first word the name; on a line that only warns, its
    // first character that is no blank.
    std::size_t column = 1;
    bool isReference = false;   // false: a line that only carries warnings
    ReferenceKind kind = ReferenceKind::kWord;
    std::string name;           // cp932, as the rule cut it
    Existence outcome = Existence::kMissing;  // kExists: found; kUnknown: depends on an unmapped folder
    std::string candidate;      // cp932: the first that exists; empty otherwise
    std::string resolvedPath;   // kExists: the file it resolves to (UTF-8)
    std::u16string unmappedPrefix;  // kUnknown: the prefix that decided it
    // kUnknown because the command cannot make the document's folder current:
    // why (UTF-8); unmappedPrefix is then empty.
    std::string unknownReason;
    int tried = 0;              // candidates tried, the found one included
    std::vector<CandidateTry> trail;  // every candidate tried, when CheckRules::trail
    std::vector<LineWarning> warnings;
    // Why the keyword taken is no reference anybody wrote; with isReference
    // false the line was left out (a run without --keep-noise).
    NoiseReason noise = NoiseReason::kNone;
};

struct CheckRules {
    const SearchSettingsBlock* settings = nullptr;
    KindSet kinds = 0;
    bool warnings = true;
    bool trail = false;
    bool keepNoise = false;  // check noise lines as references too
    TextEncoding encoding = TextEncoding::kAuto;
    // --map, for the document's full path as Windows names it (Linux only).
    const std::vector<PathMapping>* mappings = nullptr;
};

class LineResultSink {
public:
    virtual void Line(const LineResult& result) = 0;
    // At most once per document, before the first line whose answer it
    // decides: what about the document as a whole made answers unknown
    // (UTF-8, without the document's name).
    virtual void DocumentNote(const std::string& note) = 0;

protected:
    ~LineResultSink() = default;
};

enum class DocumentOutcome { kChecked, kBinary };

// fileBytes: the whole file. kBinary (NUL bytes, without a UTF-16 mark and
// not said to be UTF-16): no line is reported. Lines reach the rule as the
// editor hands them over: code page 932, cut at 255 bytes, ending at CR LF,
// LF or CR. The sink sees each reference line of the kinds asked for (a
// noise line left out among them, as no reference) and each other line that
// carries a warning; the result it gets is reused for the next line. A
// candidate that is unknown before the found one, or when none is found,
// makes the outcome kUnknown (candidate and resolvedPath empty).
// documentPath: the file as the run reached it, whose full path decides
// whether the command can make documentFolder current; when it cannot,
// every candidate that depends on the current folder is unknown.
DocumentOutcome CheckDocument(std::string_view fileBytes, const std::string& documentFolder,
                              const std::string& documentPath, const CheckRules& rules,
                              CandidateExistence& existence, LineResultSink& sink);

// The walk's answers for the names met in one document folder, which the
// documents of a folder mostly share: one per thread, with the same rules
// and existence test for every document; a document of another folder (or
// whose folder the command reaches otherwise) empties it.
class WalkMemo {
public:
    WalkMemo();
    ~WalkMemo();
    WalkMemo(const WalkMemo&) = delete;
    WalkMemo& operator=(const WalkMemo&) = delete;

    struct Answers;
    Answers& answers() { return *answers_; }

private:
    std::unique_ptr<Answers> answers_;
};

// The same, the names' answers kept in memo from one document to the next.
DocumentOutcome CheckDocument(std::string_view fileBytes, const std::string& documentFolder,
                              const std::string& documentPath, const CheckRules& rules,
                              CandidateExistence& existence, LineResultSink& sink, WalkMemo& memo);

}  // namespace kardo_check

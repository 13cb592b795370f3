// What a run says: the findings of each checked line in the form the user
// chose, the count of everything, the summary and the exit status.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "check/report/findings.h"
#include "check/rule/document_check.h"
#include "check/text/language.h"

namespace kardo_check {

struct RunTally {
    std::size_t files = 0;           // read and checked
    std::size_t referenceLines = 0;  // checked reference lines
    std::size_t found = 0;
    std::size_t missing = 0;
    std::size_t unknown = 0;
    std::size_t noise = 0;           // noise lines left out
    std::size_t warnings = 0;
    std::size_t disabled = 0;        // problems not reported (--disable)
    std::size_t ignored = 0;         // references not found, of names --ignore names
    std::size_t unreadable = 0;
    std::size_t skipped = 0;         // binary or too large: not checked
};

// Exit statuses, as grep's: all well, something found wrong, an error of use
// or of reading.
constexpr int kExitAllFound = 0;
constexpr int kExitMissing = 1;
constexpr int kExitTrouble = 2;

int ExitStatus(const RunTally& tally, bool strict);

// "7 files, 12 reference lines: 10 found, 1 missing, 1 unknown; 2 warnings;
// 0 unreadable; 1 skipped; 0.01 s", behind the program's name on standard
// error; after "unknown; " the noise lines left out, the problems disabled
// and the references ignored, when there are any. --strict makes a warning or a skipped file a
// problem.
std::string SummaryLine(const RunTally& tally, double seconds);

// The command's status text for one candidate tried (UTF-8): "ﾃｷｽﾄ検索[成功]:CAND"
// or "ﾃｷｽﾄ検索[失敗]:CAND"; "?:CAND" when it depends on an unmapped folder.
void AppendTrailText(const CandidateTry& attempt, std::string& out);

// kDot: Graphviz, for --used-by only.
enum class OutputFormat { kMsvc, kGnu, kTsv, kJson, kSarif, kGithub, kDot };

// A rule that --used-by and --unused add to SARIF's, behind the findings'
// (its ruleIndex: kFindingCount and its place among them).
struct AnswerRule {
    std::string_view id;
    Phrase summary;
    Phrase description;
    Severity level;
};

struct ReportForm {
    OutputFormat format = OutputFormat::kMsvc;
    // The process's current folder (UTF-8): a resolved path below it is shown
    // from it when the file was reached by a relative path, as grep -r names
    // files; otherwise whole. SARIF's base for the relative ones.
    std::string workingFolder;
    bool found = false;        // --found: the found references too, as notes
    bool header = false;       // --header: TSV's column names first
    FindingSet disabled = 0;   // --disable: neither shown nor counted as problems
    // --ignore NAME-GLOB: a reference not found whose name matches one of
    // these lives outside the tree (DFH*, SQLCA): it is counted as ignored,
    // and only TSV and JSON, which keep every line, show it.
    std::vector<std::u16string> ignoredNames;
    std::string toolVersion;   // SARIF's tool version
    // --used-by, --unused: the answer follows the run's lines, so JSON has
    // no summary record of the run's own.
    bool answersUses = false;
    std::vector<AnswerRule> answerRules;  // SARIF's rules of the answers
};

// A place that an answer names: a file as shown (UTF-8) and its line, 0 for
// the file as a whole; message: shown.
struct AnswerPlace {
    std::string file;
    std::uint32_t line = 0;
    std::string message;
};

// One answer of --used-by or --unused as SARIF and GitHub write it: the
// line it is about, and the chain from it (SARIF's related locations and
// thread flow; GitHub has the chain in the message).
struct AnswerRecord {
    std::size_t ruleIndex = 0;
    std::string_view ruleId;
    Severity level = Severity::kNote;
    std::string message;  // shown
    AnswerPlace at;
    std::vector<AnswerPlace> chain;
};

// Each behind a comma, as the run's SARIF results are.
void AppendSarifAnswer(const AnswerRecord& answer, std::string& out);
void AppendGithubAnswer(const AnswerRecord& answer, std::string& out);

// Whether result is a missing or unknown reference of a name form ignores;
// a found reference never is.
bool IsIgnored(const ReportForm& form, const LineResult& result);

void CountLine(const ReportForm& form, const LineResult& result, RunTally& tally);

// The lines of one result, each ending in '\n', appended to out. filePath:
// the file as reached from the argument (UTF-8).
void AppendResult(const ReportForm& form, const std::string& filePath, const LineResult& result, std::string& out);

// The whole report, around the results of every file in the walk's order:
// TSV's header, SARIF's one document, JSON's summary record.
class ReportStream {
public:
    explicit ReportStream(const ReportForm& form) : form_(form) {}

    // What comes before the first result.
    std::string Start() const;
    // One file's results as AppendResult made them, to be written next.
    std::string Results(const std::string& results);
    // A note about the run, which goes to standard error; SARIF keeps it too.
    void Note(const std::string& text);
    // What comes after the last result; SARIF's end waits for the answers
    // of --used-by and --unused.
    std::string End(const RunTally& tally) const;
    // SARIF's end after the answers; successful: the status is no trouble.
    std::string AnswersEnd(bool successful) const;

private:
    const ReportForm& form_;
    bool anyResult_ = false;
    std::vector<std::string> notes_;
    std::size_t notesLeftOut_ = 0;
};

}  // namespace kardo_check

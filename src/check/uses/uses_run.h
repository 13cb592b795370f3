// The end of a --used-by or --unused run: the copybooks that the walk's
// lines open outside it followed, then the answers written.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "check/rule/document_check.h"
#include "check/uses/use_answer.h"
#include "check/uses/use_graph.h"
#include "check/walk/source_files.h"
#include "check/windows/path_map.h"

namespace kardo_check {

struct UsesQuestion {
    std::vector<std::string> usedBy;      // files, UTF-8
    std::vector<std::string> unusedDirs;  // folders, UTF-8
    const CheckRules* rules = nullptr;
    const SourceFilter* filter = nullptr;
    std::vector<PathMapping> mappings;
    AnswerForm form;
    // Where the answers go: after the run's results, in the same SARIF log.
    ReportStream* stream = nullptr;
    bool walkTrouble = false;  // the walk could not read a file: SARIF's run was not successful
    bool outputFailed = false;  // the run's results could not be written, which the run says
};

using UsesNote = std::function<void(const std::string&)>;

// The answers on standard output; kExitAllFound when every file of
// --used-by is used and --unused lists nothing, kExitMissing otherwise,
// kExitTrouble when a file of --used-by cannot be told or a folder of
// --unused cannot be walked.
int AnswerUses(const UsesQuestion& question, UseGraph& graph, const UsesNote& note);

}  // namespace kardo_check

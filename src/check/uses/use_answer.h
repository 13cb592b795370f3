// The reverse of the command's answer: which lines open a file, directly
// or through other documents, and which files no line opens.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "check/report/report.h"
#include "check/uses/use_graph.h"
#include "core/settings_table.h"

namespace kardo_check {

// Takes the answer's text so far, so that it does not grow with the answer.
using AnswerDrain = std::function<void(std::string& text)>;

struct AnswerForm {
    OutputFormat format = OutputFormat::kMsvc;
    // A file outside the walk is shown from the working folder when below
    // it and every checked path was relative, as the report shows a found
    // file; otherwise whole.
    std::string workingFolder;
    bool relativePaths = true;
    const SearchSettingsBlock* settings = nullptr;  // the extensions an unknown line's name may take
    AnswerDrain drain;  // called with out whenever it holds kAnswerDrainBytes or more
};

constexpr std::size_t kAnswerDrainBytes = 64 * 1024;

// SARIF's rules of the answers, which go behind the findings' (ReportForm::
// answerRules): uses, cycle, possible-user, unused, possibly-used.
const std::vector<AnswerRule>& AnswerRules();

// Whether every path of the command line is relative.
bool AllRelative(const std::vector<std::string>& paths);

// The graph with each document's incoming lines, built once for all the
// questions of a run (4 bytes a line more).
class UseIndex {
public:
    explicit UseIndex(const UseGraph& graph);
    const UseGraph& graph() const { return graph_; }
    // The lines that open document, in the graph's order.
    const std::uint32_t* IncomingBegin(DocumentId document) const { return incoming_.data() + offsets_[document]; }
    const std::uint32_t* IncomingEnd(DocumentId document) const { return incoming_.data() + offsets_[document + 1]; }
    std::string Shown(DocumentId document, const AnswerForm& form) const;

private:
    const UseGraph& graph_;
    std::vector<std::uint32_t> offsets_;
    std::vector<std::uint32_t> incoming_;
};

// The edges of the chains, for --format dot: each (from, to) once with its
// lines, in the order met.
struct DotEdges {
    std::map<std::pair<DocumentId, DocumentId>, std::vector<std::uint32_t>> edges;
    std::vector<DocumentId> files;
};

// Every line that reaches file, the direct users first, each with its
// shortest chain; a line whose chain comes back to its own file as a
// cycle; an unknown line that might open a file of the chains as a
// possible user. False when no line does. dot: when --format dot, the
// chains' edges are gathered there instead of written.
// fileName: the file as the user named it.
bool AnswerUsedBy(const UseIndex& index, const FileIdentity& file, const std::string& fileName, const AnswerForm& form,
                  std::string& out, DotEdges* dot);

std::unique_ptr<DotEdges> MakeDotEdges();
void WriteDot(const UseIndex& index, const DotEdges& dot, const AnswerForm& form, std::string& out);

// A file that --unused walked.
struct ListedFile {
    std::string displayPath;
    FileIdentity identity;
};

// The files no line opens, and those only an unknown line might open.
// Returns how many are unused (possibly used ones do not count).
std::size_t AnswerUnused(const UseIndex& index, const std::vector<ListedFile>& files, const AnswerForm& form,
                         std::string& out);

}  // namespace kardo_check

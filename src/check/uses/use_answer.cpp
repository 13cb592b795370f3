/*
 * Answers two questions from the graph of documents and their reference lines: which lines lead to
 * a given file, and which listed files no line opens. UseIndex groups the graph's edges by the
 * document they open, so that AnswerUsedBy can walk backwards from the file; AnswerUnused goes
 * through the edges once and compares file identities. Lines whose target is unknown are matched
 * by name alone and get weaker answers. Each answer is appended to one string in the form's
 * format, and Drain passes that string on when it has grown large. For a drawing, AnswerUsedBy
 * collects edges instead of writing lines, and WriteDot must follow it.
 */
#include "check/uses/use_answer.h"

#include <algorithm>
#include <deque>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "check/report/report_lines.h"
#include "check/text/ascii_case.h"
#include "check/text/display_text.h"
#include "check/text/language.h"
#include "check/uses/use_phrases.h"

namespace kardo_check {

namespace {

std::string ShownCp932(std::string_view bytes) {
    std::string shown;
    AppendDisplayCp932(bytes, shown);
    return shown;
}

std::string ShownUtf8(std::string_view text) {
    std::string shown;
    AppendDisplayUtf8(text, shown);
    return shown;
}

// Marks a document the backward walk has not reached, and in the table of onward lines a document
// that has none.
constexpr std::uint32_t kNoDistance = UINT32_MAX;
constexpr char kChainArrow[] = " -> ";


// A path's last name, upper-cased in ASCII as Windows matches it.
std::string NameKey(const std::string& path) {
    // A path without a separator is its own last name, and one that ends in a separator gives an
    // empty key. "src/Copy.cpy" gives "COPY.CPY".
    std::size_t start = path.size();
    while (start > 0 && !IsSeparator(path[start - 1])) --start;
    std::string key = path.substr(start);
    for (char& c : key) c = AsciiUpper(c);
    return key;
}

// What an unknown line could open: its name with each extension, by the
// last name of the candidate.
std::vector<std::string> UnknownNames(const std::string& nameCp932, const SearchSettingsBlock& settings) {
    std::vector<std::string> keys;
    for (int j = 1; j <= kExtensionCount; ++j) {
        const std::string extension = settings.Extension(j);
        if (extension.empty()) continue;
        // Converted before the last name is cut off: the second byte of a cp932 character can have
        // the backslash's code, which a cut through the raw bytes could take for a separator.
        keys.push_back(NameKey(ShownCp932(nameCp932 + extension)));
    }
    return keys;
}

void AppendNumber(std::uint32_t number, std::string& out) { out += std::to_string(number); }

void AppendLocation(OutputFormat format, const std::string& file, std::uint32_t line, std::string& out) {
    AppendDisplayUtf8(file, out);
    out += format == OutputFormat::kGnu ? ":" : "(";
    AppendNumber(line, out);
    out += format == OutputFormat::kGnu ? ": " : "): ";
}

// One step of a chain: a document, and the line of it that goes on
// (0 for the chain's end).
struct Step {
    DocumentId document;
    std::uint32_t line;
};

// In the order of AnswerRules().
enum class AnswerKind { kUses, kCycle, kPossibleUser, kUnused, kPossiblyUsed };

// The word of each answer in the lines, TSV and JSON, which every language
// keeps, as it keeps "error:" and the ids.
const char* StatusWord(AnswerKind kind) {
    switch (kind) {
        case AnswerKind::kUses: return "uses";
        case AnswerKind::kCycle: return "cycle";
        case AnswerKind::kPossibleUser: return "possible user";
        case AnswerKind::kUnused: return "unused";
        case AnswerKind::kPossiblyUsed: return "possibly used";
    }
    return "uses";
}

// Called between answers, so that what is passed on ends with a whole one. Without a drain in the
// form, everything stays in out for the caller.
void Drain(const AnswerForm& form, std::string& out) {
    if (out.size() >= kAnswerDrainBytes && form.drain) form.drain(out);
}

// The chain's end is written as its name alone; a step with a line is "a.cpy:7" for kGnu and
// "a.cpy(7)" otherwise.
void AppendStep(const UseIndex& index, const Step& step, const AnswerForm& form, std::string& out) {
    AppendDisplayUtf8(index.Shown(step.document, form), out);
    if (step.line == 0) return;
    out += form.format == OutputFormat::kGnu ? ":" : "(";
    AppendNumber(step.line, out);
    if (form.format != OutputFormat::kGnu) out += ')';
}

void AppendJsonStep(const UseIndex& index, const Step& step, const AnswerForm& form, std::string& out) {
    out += "{\"file\":";
    AppendJsonShownUtf8(index.Shown(step.document, form), out);
    out += ",\"line\":";
    // The key stays at the chain's end, with null, so that the steps of a chain have the same
    // keys.
    if (step.line == 0) {
        out += "null";
    } else {
        AppendNumber(step.line, out);
    }
    out += '}';
}

// The message repeats the step as the text formats write it; the line stays 0 for the chain's end.
AnswerPlace PlaceOf(const UseIndex& index, const Step& step, const AnswerForm& form) {
    AnswerPlace place;
    place.file = index.Shown(step.document, form);
    place.line = step.line;
    AppendStep(index, step, form, place.message);
    return place;
}

// SARIF's result or GitHub's command for one answer.
void AppendRecord(AnswerKind kind, AnswerPlace at, std::vector<AnswerPlace> chain, std::string message,
                  OutputFormat format, std::string& out) {
    AnswerRecord record;
    // The answers' rules are numbered after those of the findings, in the order of AnswerKind:
    // kCycle, the second, has index kFindingCount + 1 and takes its id and level from
    // AnswerRules()[1].
    record.ruleIndex = kFindingCount + static_cast<std::size_t>(kind);
    const AnswerRule& rule = AnswerRules()[static_cast<std::size_t>(kind)];
    record.ruleId = rule.id;
    record.level = rule.level;
    record.message = std::move(message);
    record.at = std::move(at);
    record.chain = std::move(chain);
    // Callers come here for kSarif and kGithub alone, so whatever is not SARIF is GitHub's.
    if (format == OutputFormat::kSarif) {
        AppendSarifAnswer(record, out);
    } else {
        AppendGithubAnswer(record, out);
    }
}

// What follows a user line's place: its status, what an unknown line
// names, the chain.
std::string UseMessage(const UseIndex& index, AnswerKind kind, const std::vector<Step>& chain,
                       const std::string& what, const AnswerForm& form) {
    std::string message = StatusWord(kind);
    message += ": ";
    if (kind == AnswerKind::kPossibleUser) message += Fill(kUnknownAnswer, {what});
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (i > 0) message += kChainArrow;
        AppendStep(index, chain[i], form, message);
    }
    return message;
}

// One line of the answer: the user line, then its chain.
void AppendUse(const UseIndex& index, const UseEdge& edge, AnswerKind kind, const std::vector<Step>& chain,
               const std::string& what, const AnswerForm& form, std::string& out) {
    // Shown returns a new string; bound to a const reference, it lives until the function ends.
    const std::string& from = index.Shown(edge.from, form);
    switch (form.format) {
        case OutputFormat::kMsvc:
        case OutputFormat::kGnu:
        // kDot is written as kMsvc is, with the line in parentheses.
        case OutputFormat::kDot:
            AppendLocation(form.format, from, edge.line, out);
            out += UseMessage(index, kind, chain, what, form);
            out += '\n';
            return;
        case OutputFormat::kSarif:
        case OutputFormat::kGithub: {
            std::vector<AnswerPlace> places;
            for (const Step& step : chain) places.push_back(PlaceOf(index, step, form));
            AppendRecord(kind, PlaceOf(index, {edge.from, edge.line}, form), std::move(places),
                         UseMessage(index, kind, chain, what, form), form.format, out);
            return;
        }
        case OutputFormat::kTsv:
            // The columns are file, line and status, then one for each step, so their number grows
            // with the chain. A possible user has no steps, which puts its reference in the fourth
            // column.
            AppendDisplayUtf8(from, out);
            out += '\t';
            AppendNumber(edge.line, out);
            out += '\t';
            out += StatusWord(kind);
            for (const Step& step : chain) {
                out += '\t';
                AppendStep(index, step, form, out);
            }
            if (kind == AnswerKind::kPossibleUser) {
                out += '\t';
                // Goes out unconverted: AnswerUsedBy has already turned the name into its shown
                // form.
                out += what;
            }
            out += '\n';
            return;
        case OutputFormat::kJson:
            // One object on a line of its own. "reference" is there for a possible user only,
            // whose "chain" is an empty array.
            out += "{\"file\":";
            AppendJsonShownUtf8(from, out);
            out += ",\"line\":";
            AppendNumber(edge.line, out);
            out += ",\"status\":";
            AppendJsonString(StatusWord(kind), out);
            if (kind == AnswerKind::kPossibleUser) {
                out += ",\"reference\":";
                AppendJsonString(what, out);
            }
            out += ",\"chain\":[";
            for (std::size_t i = 0; i < chain.size(); ++i) {
                if (i > 0) out += ',';
                AppendJsonStep(index, chain[i], form, out);
            }
            out += "]}\n";
            return;
    }
}

// A quoted DOT name, in which a bare quote would end the name early: C:\a becomes "C:\\a". DOT
// knows a node by its name, so the same document has to be written through here each time.
std::string DotName(const std::string& shown) {
    std::string name = "\"";
    for (const char c : ShownUtf8(shown)) {
        if (c == '"' || c == '\\') name += '\\';
        name += c;
    }
    return name + "\"";
}

}  // namespace

// The order must stay that of AnswerKind, because AppendRecord takes a rule by the kind's number;
// a new kind needs its entry at the same position. The texts come in pairs, English first, then
// Japanese.
const std::vector<AnswerRule>& AnswerRules() {
    static const std::vector<AnswerRule> rules = {
        {"uses",
         {"A line that opens the file, directly or through other copybooks",
          "ファイルを直接、またはほかのコピー句を通して開く行"},
         {"The line opens the file that --used-by names, or a copybook whose lines lead to it; the related "
          "locations are the steps of the shortest chain.",
          "--used-by で指定したファイル、またはそこへつながるコピー句を開く行です。関連する場所は、いちばん短い道筋の各段です。"},
         Severity::kNote},
        {"cycle",
         {"A line whose chain to the file comes back to its own file", "ファイルへの道筋が自分のファイルに戻ってくる行"},
         {"The line's way to the file leads back to the file it stands in (a copybook that copies itself, or two "
          "that copy each other); it is listed once and not followed round.",
          "ファイルへの道筋が、その行のあるファイルに戻ってきます（自分自身をコピーするコピー句や、互いにコピーし合う 2 "
          "つのコピー句）。1 回だけ示し、その先はたどりません。"},
         Severity::kNote},
        {"possible-user",
         {"A line whose answer is unknown, which might open the file",
          "開くファイルが不明で、そのファイルを開くかもしれない行"},
         {"The line's answer depends on a folder that no --map names, and the name it gives might open a file "
          "of the chains.",
          "開くファイルが、どの --map にも書かれていないフォルダーしだいで決まる行です。その名前は、道筋のファイルを開くかもしれません。"},
         Severity::kWarning},
        {"unused",
         {"A file that no checked line opens", "確かめたどの行からも開かれていないファイル"},
         {"No checked line opens the file, nor any line of a copybook that they open; a copybook that only "
          "copies itself counts as unused.",
          "確かめた行も、それが開くコピー句の行も、このファイルを開きません。自分自身からしか開かれていないコピー句もこれに当たります。"},
         Severity::kWarning},
        {"possibly-used",
         {"A file that only a line of unknown answer might open",
          "開くファイルが不明な行だけが開くかもしれないファイル"},
         {"No line is known to open the file, but a line whose answer depends on a folder that no --map names "
          "might; the related location is that line.",
          "開くとわかっている行はありませんが、どの --map にも書かれていないフォルダーしだいで決まる行が開くかもしれません。関連する場所はその行です。"},
         Severity::kNote},
    };
    return rules;
}

// An empty list counts as relative.
bool AllRelative(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (IsAbsolutePath(path)) return false;
    }
    return true;
}

// Sorts the edges by target through counting: the numbers of the edges that open document d end up
// in incoming_ from offsets_[d] up to offsets_[d + 1]. With three documents and edges to 2, 0 and
// 2, the counts 0, 1, 0, 2 add up to offsets 0, 1, 1, 3, and incoming_ becomes 1, 0, 2. Edges
// added to the graph later are not in the index.
UseIndex::UseIndex(const UseGraph& graph) : graph_(graph) {
    const std::vector<UseEdge>& edges = graph.edges();
    // The extra entry gives the last document's range an end, and keeps back() valid for a graph
    // without documents.
    offsets_.assign(graph.documents().size() + 1, 0);
    for (const UseEdge& edge : edges) {
        // Counted one place up, so that the running sum below turns counts into starts. An unknown
        // target is no document and has no place here.
        if (edge.target != kUnknownTarget) ++offsets_[edge.target + 1];
    }
    for (std::size_t i = 1; i < offsets_.size(); ++i) offsets_[i] += offsets_[i - 1];
    incoming_.resize(offsets_.back());
    // Each document's next free place, kept apart so that offsets_ still holds the starts. Edges
    // are taken in rising order, so each range keeps the graph's order.
    std::vector<std::uint32_t> filled(offsets_.begin(), offsets_.end() - 1);
    for (std::uint32_t e = 0; e < edges.size(); ++e) {
        if (edges[e].target != kUnknownTarget) incoming_[filled[edges[e].target]++] = e;
    }
}

// As the report shows a found file: the walk's name; a file outside the
// walk from the working folder when below it, otherwise whole.
std::string UseIndex::Shown(DocumentId document, const AnswerForm& form) const {
    const std::string& path = graph_.PathOf(document);
    if (graph_.documents()[document].walked) return path;
    // A path that is already relative, or a form that wants whole paths, leaves the name as the
    // graph has it.
    if (!form.relativePaths || !IsAbsolutePath(path)) return path;
    return std::string(BelowFolder(form.workingFolder, path));
}

// Starts empty: AnswerUsedBy adds to it, and WriteDot reads what has been gathered.
std::unique_ptr<DotEdges> MakeDotEdges() { return std::make_unique<DotEdges>(); }

// Works in three passes: a breadth-first walk backwards from the file, then the known lines whose
// target the walk reached, then the unknown lines whose name would fit. True when either kind of
// line was found, also when dot takes the edges and no line is written. A file without a document
// in the graph can still have possible users, by fileName.
bool AnswerUsedBy(const UseIndex& index, const FileIdentity& file, const std::string& fileName, const AnswerForm& form,
                  std::string& out, DotEdges* dot) {
    const UseGraph& graph = index.graph();
    const std::vector<Document>& documents = graph.documents();
    const std::vector<UseEdge>& edges = graph.edges();

    // Backwards from the file: each document's distance to it and the
    // line of it that starts its shortest chain.
    std::vector<std::uint32_t> distance(documents.size(), kNoDistance);
    std::vector<std::uint32_t> onward(documents.size(), kNoDistance);
    std::deque<DocumentId> queue;
    // One file can stand in the graph as several documents, so each one with its identity is a
    // start, at distance 0.
    for (DocumentId d = 0; d < documents.size(); ++d) {
        if (!(documents[d].identity == file)) continue;
        distance[d] = 0;
        queue.push_back(d);
        if (dot != nullptr) dot->files.push_back(d);
    }
    while (!queue.empty()) {
        const DocumentId reached = queue.front();
        queue.pop_front();
        for (const std::uint32_t* e = index.IncomingBegin(reached); e != index.IncomingEnd(reached); ++e) {
            const DocumentId from = edges[*e].from;
            // The queue runs in order of distance, so the first way found to a document is a
            // shortest one, and later ways of equal length don't replace it. Passing over reached
            // documents is also what ends the walk when copybooks copy each other.
            if (distance[from] != kNoDistance) continue;
            distance[from] = distance[reached] + 1;
            // Set only for documents beyond distance 0; the starts keep kNoDistance, which must
            // never be used as an edge's number.
            onward[from] = *e;
            queue.push_back(from);
        }
    }

    std::vector<std::uint32_t> users;
    for (std::uint32_t e = 0; e < edges.size(); ++e) {
        // Takes in each known line whose target leads to the file, not just those that begin a
        // shortest chain.
        if (edges[e].target != kUnknownTarget && distance[edges[e].target] != kNoDistance) users.push_back(e);
    }
    // Lines that open the file directly have a target at distance 0 and come first. Stable, so
    // that lines at the same distance stay in the graph's order.
    std::stable_sort(users.begin(), users.end(), [&](std::uint32_t a, std::uint32_t b) {
        return distance[edges[a].target] < distance[edges[b].target];
    });

    std::vector<Step> chain;
    for (const std::uint32_t e : users) {
        const UseEdge& edge = edges[e];
        // Lines that join the same two documents are gathered under one pair, to be drawn as one
        // arrow.
        if (dot != nullptr) dot->edges[{edge.from, edge.target}].push_back(edge.line);
        chain.clear();
        AnswerKind kind = AnswerKind::kUses;
        for (DocumentId at = edge.target;;) {
            const bool last = distance[at] == 0 || documents[at].identity == documents[edge.from].identity;
            if (documents[at].identity == documents[edge.from].identity) kind = AnswerKind::kCycle;
            // The test on last comes first because a document at distance 0 has no onward line to
            // look up.
            chain.push_back({at, last ? 0 : edges[onward[at]].line});
            if (last) break;
            at = edges[onward[at]].target;
        }
        if (dot == nullptr) AppendUse(index, edge, kind, chain, std::string(), form, out);
        Drain(form, out);
    }

    // An unknown line might open any file of the chains whose name it could
    // give.
    std::unordered_set<std::string> reachedNames{NameKey(fileName)};
    // The copybooks on the way count too: an unknown line that opened one of them would lead to
    // the file as well.
    for (DocumentId d = 0; d < documents.size(); ++d) {
        if (distance[d] != kNoDistance) reachedNames.insert(NameKey(graph.PathOf(d)));
    }
    std::size_t possible = 0;
    // Still holds the last known line's chain; a possible user is written without one.
    chain.clear();
    for (const UnknownUse& unknown : graph.unknowns()) {
        bool might = false;
        for (const std::string& key : UnknownNames(graph.Name(unknown.name), *form.settings)) might = might || reachedNames.count(key) > 0;
        // Only last names are compared, not folders, so a match says no more than that the line
        // might open the file.
        if (!might) continue;
        ++possible;
        // Possible users are counted for the result but not drawn.
        if (dot != nullptr) continue;
        const std::string what = std::string(KindWord(unknown.kind)) + " " + ShownCp932(graph.Name(unknown.name));
        AppendUse(index, edges[unknown.edge], AnswerKind::kPossibleUser, chain, what, form, out);
        Drain(form, out);
    }
    return !users.empty() || possible > 0;
}

// Writes the asked-for files first, in bold, then one arrow for each pair of documents. The other
// nodes need no line of their own, as DOT makes a node where an arrow first names it.
void WriteDot(const UseIndex& index, const DotEdges& dot, const AnswerForm& form, std::string& out) {
    out += "digraph used_by {\n  rankdir=LR;\n  node [shape=box, fontname=\"sans-serif\"];\n"
           "  edge [fontname=\"sans-serif\", fontsize=10];\n";
    std::unordered_set<DocumentId> drawn;
    for (const DocumentId file : dot.files) {
        // A document can be in dot.files more than once if several answers share one DotEdges;
        // insert tells whether it is new.
        if (drawn.insert(file).second) out += "  " + DotName(index.Shown(file, form)) + " [style=bold];\n";
    }
    for (const auto& entry : dot.edges) {
        out += "  " + DotName(index.Shown(entry.first.first, form)) + " -> " + DotName(index.Shown(entry.first.second, form)) +
               " [label=\"";
        for (std::size_t i = 0; i < entry.second.size(); ++i) {
            if (i > 0) out += ", ";
            out += std::to_string(entry.second[i]);
        }
        out += "\"];\n";
    }
    out += "}\n";
}

// Writes the listed files that no other file's line is known to open, in the order of files. The
// number returned leaves out those that an unknown line might open, though they are written as
// well.
std::size_t AnswerUnused(const UseIndex& index, const std::vector<ListedFile>& files, const AnswerForm& form,
                         std::string& out) {
    const UseGraph& graph = index.graph();
    std::unordered_set<FileIdentity, FileIdentityHash> opened;
    // A copybook that only copies itself is still one that nothing uses.
    for (const UseEdge& edge : graph.edges()) {
        if (edge.target == kUnknownTarget) continue;
        const FileIdentity& target = graph.documents()[edge.target].identity;
        // Kept by identity, so a file opened under another spelling of its path still counts as
        // opened.
        if (!(target == graph.documents()[edge.from].identity)) opened.insert(target);
    }
    // The first unknown line that might open a file of each name.
    std::unordered_map<std::string, std::uint32_t> mightOpen;
    for (const UnknownUse& unknown : graph.unknowns()) {
        // emplace leaves a key that is already there, so the earliest line in the graph's order is
        // the one named. The value is the number of its edge.
        for (const std::string& key : UnknownNames(graph.Name(unknown.name), *form.settings)) mightOpen.emplace(key, unknown.edge);
    }
    std::size_t unused = 0;
    for (const ListedFile& file : files) {
        if (opened.count(file.identity) > 0) continue;
        // Both sides of this match go through NameKey, which makes it blind to ASCII case and to
        // the folder.
        const auto might = mightOpen.find(NameKey(file.displayPath));
        const bool possible = might != mightOpen.end();
        if (!possible) ++unused;
        const AnswerKind kind = possible ? AnswerKind::kPossiblyUsed : AnswerKind::kUnused;
        const char* status = StatusWord(kind);
        switch (form.format) {
            case OutputFormat::kMsvc:
            case OutputFormat::kGnu:
            case OutputFormat::kSarif:
            case OutputFormat::kGithub:
            // Should the form ask for kDot, these answers come out as text lines like kMsvc's.
            case OutputFormat::kDot: {
                std::string message = status;
                std::vector<AnswerPlace> chain;
                if (possible) {
                    // Tells where the unknown line stands; in the record formats the same place
                    // becomes the only step of the chain.
                    const UseEdge& edge = graph.edges()[might->second];
                    message += ": ";
                    message += Say(kOnlyUnknownMightOpen);
                    AppendStep(index, {edge.from, edge.line}, form, message);
                    chain.push_back(PlaceOf(index, {edge.from, edge.line}, form));
                } else {
                    message += ": ";
                    message += Say(kNoLineOpens);
                }
                if (form.format == OutputFormat::kSarif || form.format == OutputFormat::kGithub) {
                    AnswerPlace at;
                    at.file = file.displayPath;
                    // The answer is about the file as a whole, but a place needs a line, so it
                    // gets the first; the text formats below do the same.
                    at.line = 1;
                    AppendDisplayUtf8(file.displayPath, at.message);
                    AppendRecord(kind, std::move(at), std::move(chain), std::move(message), form.format, out);
                } else {
                    AppendLocation(form.format, file.displayPath, 1, out);
                    out += message;
                    out += '\n';
                }
                break;
            }
            // Just file and status: neither here nor in JSON is the unknown line of a possibly
            // used file named.
            case OutputFormat::kTsv:
                AppendDisplayUtf8(file.displayPath, out);
                out += '\t';
                out += status;
                out += '\n';
                break;
            case OutputFormat::kJson:
                out += "{\"file\":";
                AppendJsonShownUtf8(file.displayPath, out);
                out += ",\"status\":";
                AppendJsonString(status, out);
                out += "}\n";
                break;
        }
        Drain(form, out);
    }
    return unused;
}

}  // namespace kardo_check

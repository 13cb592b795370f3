/*
 * Completes the graph, then writes the answers from it. FollowOutside reads what the lines open
 * beyond the walk until the graph's queue is empty; only then is UseIndex built, once, from the
 * finished graph. The answers gather in one string that goes through the report stream to standard
 * output, and the flags trouble and missing, collected on the way, decide the exit code.
 */
#include "check/uses/uses_run.h"

#include "check/io/console_output.h"
#include "check/io/read_file.h"
#include "check/report/report.h"
#include "check/uses/use_phrases.h"
#include "check/windows/platform_existence.h"

namespace kardo_check {
namespace {

// Sends one document's line results into uses and its notes out under path. It keeps references,
// so all three arguments must outlive it.
class RecordLines final : public LineResultSink {
public:
    RecordLines(FileUses& uses, const std::string& path, const UsesNote& note) : uses_(uses), path_(path), note_(note) {}
    void Line(const LineResult& result) override { RecordUse(result, uses_); }
    void DocumentNote(const std::string& text) override { note_(path_ + ": " + text); }

private:
    FileUses& uses_;
    const std::string& path_;
    const UsesNote& note_;
};

// Each document that a line opens and the walk did not check, once, from
// the folder the editor would open it in, until none is left.
void FollowOutside(const UsesQuestion& question, UseGraph& graph, const UsesNote& note) {
    const std::unique_ptr<PlatformExistence> existence = MakePlatformExistence(question.mappings);
    FileBuffer bytes;
    FileUses uses;
    DocumentId document = 0;
    // AddFollowed can queue further documents, so chains are followed to their end. A cycle ends
    // too, because each pass marks its document checked.
    while (graph.NextToFollow(document)) {
        const std::string path = graph.PathOf(document);
        std::string reason;
        if (ReadWholeFile(path, bytes, reason) != ReadOutcome::kRead) {
            // Only noted: a failure here does not reach the exit code.
            note(Fill(kCannotRead, {path, reason}));
            graph.MarkUnreadable(document);
            continue;
        }
        uses.commandFolder = graph.FolderOf(document);
        // The buffers are shared by all passes; lines left from the last document would be added
        // to this one.
        uses.lines.clear();
        uses.texts.clear();
        uses.outOfMemory = false;
        RecordLines sink(uses, path, note);
        CheckDocument(bytes.bytes(), uses.commandFolder, path, *question.rules, *existence, sink);
        if (uses.outOfMemory) note(Fill(kLeftOutOfMemory, {path}));
        graph.AddFollowed(document, uses);
    }
}

// The files that a folder's walk would read.
class ListFiles final : public SourceFileSink {
public:
    ListFiles(std::vector<ListedFile>& files, const UsesNote& note) : files_(files), note_(note) {}

    void File(const SourceFile& file) override {
        ListedFile listed;
        std::string reason;
        // Without an identity the file cannot be looked up in the graph, so it is left out and
        // counts as trouble, unlike what Skipped reports.
        if (!IdentifyFile(file.displayPath, listed.identity, reason)) {
            Unreadable(file.displayPath, reason);
            return;
        }
        listed.displayPath = file.displayPath;
        files_.push_back(std::move(listed));
    }
    void Skipped(const std::string& displayPath, const std::string& reason) override { note_(displayPath + ": " + reason); }
    void Unreadable(const std::string& displayPath, const std::string& reason) override {
        note_(displayPath + ": " + reason);
        trouble_ = true;
    }
    bool trouble() const { return trouble_; }

private:
    std::vector<ListedFile>& files_;
    const UsesNote& note_;
    bool trouble_ = false;
};

}  // namespace

int AnswerUses(const UsesQuestion& question, UseGraph& graph, const UsesNote& note) {
    FollowOutside(question, graph, note);
    const UseIndex index(graph);
    ConsoleOutput output(StandardStream::kOutput);
    AnswerForm form = question.form;
    ReportStream& stream = *question.stream;
    // Through the stream, which drops the comma before SARIF's first result.
    const auto write = [&output, &stream](std::string& text) {
        output.Write(stream.Results(text));
        // Emptied because out is reused: text left here would be written again by the next call.
        text.clear();
    };
    form.drain = write;
    bool trouble = false;
    bool missing = false;
    std::string out;

    const std::unique_ptr<DotEdges> dot = form.format == OutputFormat::kDot ? MakeDotEdges() : nullptr;
    for (const std::string& file : question.usedBy) {
        FileIdentity identity;
        std::string reason;
        if (!IdentifyFile(file, identity, reason)) {
            note("--used-by " + file + ": " + reason);
            trouble = true;
            continue;
        }
        if (!AnswerUsedBy(index, identity, file, form, out, dot.get())) {
            note(Fill(kFileNotOpened, {file}));
            missing = true;
        }
        write(out);
    }
    // Done once after the loop, so that the chains of all --used-by files share one graph.
    if (dot != nullptr) WriteDot(index, *dot, form, out);

    if (!question.unusedDirs.empty()) {
        std::vector<ListedFile> files;
        ListFiles list(files, note);
        WalkSourceFiles(question.unusedDirs, *question.filter, list);
        trouble = trouble || list.trouble();
        if (AnswerUnused(index, files, form, out) > 0) missing = true;
    }
    write(out);
    output.Write(stream.AnswersEnd(!trouble && !question.walkTrouble));
    // Flushed before failed() is asked, so that a failure of the last write counts as well.
    output.Flush();
    if (output.failed()) {
        if (!question.outputFailed) note(Fill(kCannotWriteAnswer, {output.failure()}));
        trouble = true;
    }
    // Trouble outranks missing: with one file unidentified and another that no line opens, the
    // result is kExitTrouble.
    if (trouble) return kExitTrouble;
    return missing ? kExitMissing : kExitAllFound;
}

}  // namespace kardo_check

#include "check/run/check_run.h"

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "check/options/check_options.h"
#include "check/settings/check_settings.h"
#include "check/io/console_output.h"
#include "check/text/display_text.h"
#include "check/rule/document_check.h"
#include "check/run/ordered_run.h"
#include "check/io/read_file.h"
#include "check/report/report.h"
#include "check/walk/source_files.h"
#include "check/uses/uses_run.h"
#include "check/io/working_folder.h"
#include "check/settings/registry_settings.h"
#include "check/text/utf.h"
#include "check/windows/platform_existence.h"
#include "core/settings_table.h"

namespace kardo_check {

namespace {

constexpr char kProgramPrefix[] = "kardo-check: ";
// A progress line only when the run lasts more than a moment, redrawn at
// most this often.
constexpr double kProgressDelaySeconds = 0.5;
constexpr double kProgressIntervalSeconds = 0.1;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Standard error's notes, with the progress line kept beneath them.
class Diagnostics {
public:
    explicit Diagnostics(Clock::time_point start) : start_(start) {}

    void Note(const std::string& text) {
        ClearProgress();
        error_.Write(kProgramPrefix + text + "\n");
    }

    void Progress(const RunTally& tally) {
        if (!error_.IsTerminal()) return;
        const double now = SecondsSince(start_);
        if (now < kProgressDelaySeconds || now - lastProgress_ < kProgressIntervalSeconds) return;
        lastProgress_ = now;
        std::string line = std::string(kProgramPrefix) + std::to_string(tally.files) + " files, " +
                           std::to_string(tally.referenceLines) + " reference lines ...";
        const std::size_t width = line.size();
        if (width < progressWidth_) line.append(progressWidth_ - width, ' ');
        progressWidth_ = width;
        error_.Write("\r" + line);
    }

    void ClearProgress() {
        if (progressWidth_ == 0) return;
        error_.Write("\r" + std::string(progressWidth_, ' ') + "\r");
        progressWidth_ = 0;
    }

private:
    ConsoleOutput error_{StandardStream::kError};
    Clock::time_point start_;
    double lastProgress_ = 0;
    std::size_t progressWidth_ = 0;
};

// One thread's checker: its own read buffer and existence test.
class CheckFiles final : public FileChecker, public LineResultSink {
public:
    CheckFiles(const ReportForm& form, const CheckRules& rules, std::unique_ptr<PlatformExistence> existence,
               bool recordUses)
        : form_(form), rules_(rules), existence_(std::move(existence)), recordUses_(recordUses) {}

    void Check(const SourceFile& file, FileReport& report) override {
        std::string reason;
        if (!ReadWholeFile(file.displayPath, bytes_, reason)) {
            report.notes.push_back(file.displayPath + ": cannot read: " + reason);
            ++report.tally.unreadable;
            return;
        }
        ++report.tally.files;
        currentPath_ = &file.displayPath;
        report_ = &report;
        if (recordUses_) BeginUses(file.displayPath, file.folder, report.uses);
        if (CheckDocument(bytes_.bytes(), file.folder, rules_, *existence_, *this) == DocumentOutcome::kBinary) {
            report.notes.push_back(file.displayPath + ": skipped: binary (it holds NUL bytes)");
        }
        currentPath_ = nullptr;
        report_ = nullptr;
    }

    void Line(const LineResult& result) override {
        CountLine(result, report_->tally);
        if (recordUses_) {
            // Only the missing references, as a plain run lists them; a
            // graph's output is the graph alone.
            RecordUse(result, report_->uses);
            if (!result.isReference || result.outcome != Existence::kMissing || form_.format == OutputFormat::kDot) return;
            LineResult missing = result;
            missing.warnings.clear();
            AppendResult(form_, *currentPath_, missing, report_->output);
            return;
        }
        AppendResult(form_, *currentPath_, result, report_->output);
    }

private:
    const ReportForm& form_;
    const CheckRules& rules_;
    std::unique_ptr<PlatformExistence> existence_;
    bool recordUses_;
    FileBuffer bytes_;
    const std::string* currentPath_ = nullptr;
    FileReport* report_ = nullptr;
};

void AddTally(const RunTally& part, RunTally& tally) {
    tally.files += part.files;
    tally.referenceLines += part.referenceLines;
    tally.found += part.found;
    tally.missing += part.missing;
    tally.unknown += part.unknown;
    tally.warnings += part.warnings;
    tally.unreadable += part.unreadable;
}

// Each file's report in the order of the walk: its lines, its notes, its counts.
class RunOutput {
public:
    RunOutput(Diagnostics& diagnostics, UseGraph* graph) : diagnostics_(diagnostics), graph_(graph) {}

    void Emit(const FileReport& report) {
        if (!report.output.empty()) output_.Write(report.output);
        std::string note;
        if (graph_ != nullptr && report.uses.recorded && !graph_->AddWalked(report.uses, note)) {
            diagnostics_.Note(DisplayUtf8(note));
        }
        for (const std::string& note : report.notes) diagnostics_.Note(DisplayUtf8(note));
        AddTally(report.tally, tally_);
        if (report.tally.files > 0) diagnostics_.Progress(tally_);
    }

    void Finish() { output_.Flush(); }
    const RunTally& tally() const { return tally_; }

private:
    Diagnostics& diagnostics_;
    UseGraph* graph_;
    ConsoleOutput output_{StandardStream::kOutput};
    RunTally tally_;
};

int Fail(const std::string& reason) {
    ConsoleOutput error(StandardStream::kError);
    error.Write(kProgramPrefix + reason + "\n");
    return kExitTrouble;
}

bool LoadSettings(const CheckOptions& options, SearchSettingsBlock& block, std::string& error) {
    switch (options.settingsSource) {
        case SettingsSource::kFile:
            if (!LoadSettingsFile(options.settingsFile, block, error)) return false;
            break;
        case SettingsSource::kDefaults: SetDefaultSettings(block); break;
        case SettingsSource::kPlatform: LoadRegistrySettings(block); break;
    }
    for (const SettingOverride& setting : options.overrides) ApplySettingOverride(setting, block);
    return true;
}

// The settings' extensions without their dot, as UTF-8, for the files a
// folder's walk takes.
std::vector<std::string> SettingsExtensions(const SearchSettingsBlock& block) {
    std::vector<std::string> extensions;
    for (int j = 1; j <= kExtensionCount; ++j) {
        std::string extension = block.Extension(j);
        if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
        if (!extension.empty()) extensions.push_back(DisplayCp932(extension));
    }
    return extensions;
}

// Once, before the run: what counts as unknown because of which entry.
void ReportUnmappedDirectories(const SearchSettingsBlock& block, const PlatformExistence& existence,
                               Diagnostics& diagnostics) {
    for (int k = 1; k <= kDirectoryCount; ++k) {
        const char* directory = block.Directory(k);
        if (!existence.IsUnmappedDirectory(directory)) continue;
        diagnostics.Note(std::string(kSettingRows[k - 1].valueName) + "=" + DisplayCp932(directory) +
                         " is absolute and no --map names it: a reference that depends on it is unknown");
    }
}

UsesQuestion UsesQuestionOf(const CheckOptions& options, const CheckRules& rules, const SourceFilter& filter,
                            const ReportForm& form) {
    UsesQuestion question;
    question.usedBy = options.usedBy;
    question.unusedDirs = options.unusedDirs;
    question.rules = &rules;
    question.filter = &filter;
    question.mappings = options.mappings;
    question.form.format = form.format;
    question.form.workingFolder = form.workingFolder;
    question.form.relativePaths = AllRelative(options.paths);
    question.form.settings = rules.settings;
    return question;
}

int RunChecked(const std::vector<std::string>& arguments) {
    const Clock::time_point start = Clock::now();
    CheckOptions options;
    std::string error;
    switch (ParseCheckOptions(arguments, options, error)) {
        case ParseOutcome::kHelp: {
            ConsoleOutput output(StandardStream::kOutput);
            output.Write(kCheckUsage);
            return kExitAllFound;
        }
        case ParseOutcome::kVersion: {
            ConsoleOutput output(StandardStream::kOutput);
            output.Write(std::string("kardo-check ") + kCheckVersion + "\n");
            return kExitAllFound;
        }
        case ParseOutcome::kError: return Fail(error);
        case ParseOutcome::kRun: break;
    }

    // Static: 6.5 KB of fixed buffers, zeroed as the DLL's block is.
    static SearchSettingsBlock settings;
    if (!LoadSettings(options, settings, error)) return Fail(error);
    if (options.printSettings) {
        ConsoleOutput output(StandardStream::kOutput);
        for (const std::string& line : SettingsLines(settings)) output.Write(line + "\n");
        return kExitAllFound;
    }

    Diagnostics diagnostics(start);
    ReportUnmappedDirectories(settings, *MakePlatformExistence(options.mappings), diagnostics);

    CheckRules rules;
    rules.settings = &settings;
    rules.kinds = options.kinds;
    rules.warnings = options.warnings;
    rules.trail = options.trail;
    rules.encoding = options.encoding;

    SourceFilter filter;
    filter.includeGlobs = options.includeGlobs;
    filter.extensions = DefaultSourceExtensions(SettingsExtensions(settings));

    ReportForm form;
    form.format = options.format;
    form.workingFolder = WorkingFolder();
    // One existence test per thread: each keeps its own folder listings.
    std::vector<std::unique_ptr<FileChecker>> checkers;
    const int jobs = options.jobs > 0 ? options.jobs : DefaultJobs();
    const bool usesRun = !options.usedBy.empty() || !options.unusedDirs.empty();
    for (int i = 0; i < jobs; ++i) {
        checkers.push_back(std::make_unique<CheckFiles>(form, rules, MakePlatformExistence(options.mappings), usesRun));
    }
    UseGraph graph;
    RunOutput run(diagnostics, usesRun ? &graph : nullptr);
    {
        OrderedRun ordered(std::move(checkers), [&run](const FileReport& report) { run.Emit(report); });
        WalkSourceFiles(options.paths, filter, ordered);
        ordered.Finish();
    }
    run.Finish();
    diagnostics.ClearProgress();
    if (usesRun) {
        // Missing references are listed, and do not make the status.
        const int status = AnswerUses(UsesQuestionOf(options, rules, filter, form), graph,
                                      [&diagnostics](const std::string& note) { diagnostics.Note(DisplayUtf8(note)); });
        diagnostics.Note(SummaryLine(run.tally(), SecondsSince(start)));
        return run.tally().unreadable > 0 ? kExitTrouble : status;
    }
    diagnostics.Note(SummaryLine(run.tally(), SecondsSince(start)));
    return ExitStatus(run.tally(), options.strict);
}

}  // namespace

// Nothing is thrown on purpose; memory running out is one line and exit 2.
int RunCheck(const std::vector<std::string>& arguments) {
    try {
        return RunChecked(arguments);
    } catch (const std::exception& e) {
        return Fail(std::string("stopped: ") + e.what());
    } catch (...) {
        return Fail("stopped by an unexpected error");
    }
}

}  // namespace kardo_check

// kardo-check: the command's rule over every reference line of the files and
// folders given, and what the command would open for each.
#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "check/check_options.h"
#include "check/check_settings.h"
#include "check/console_output.h"
#include "check/display_text.h"
#include "check/document_check.h"
#include "check/ordered_run.h"
#include "check/read_file.h"
#include "check/report.h"
#include "check/source_files.h"
#include "check/utf.h"
#include "core/settings_table.h"

#ifdef _WIN32
#include <windows.h>

#include "check/registry_settings.h"
#include "check/windows_existence.h"
#else
#include <limits.h>
#include <unistd.h>

#include "check/windows_path_resolver.h"
#endif

namespace kardo_check {

namespace {

constexpr char kProgramPrefix[] = "kardo-check: ";
// A progress line only when the run lasts more than a moment, redrawn at
// most this often.
constexpr double kProgressDelaySeconds = 0.5;
// Seconds between two redraws: after one at 0.55, a call at 0.62 is skipped and one at 0.66 draws.
constexpr double kProgressIntervalSeconds = 0.1;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Standard error's notes, with the progress line kept beneath them.
class Diagnostics {
public:
    // The start is the run's own, so time spent on options and settings counts towards the
    // progress delay.
    explicit Diagnostics(Clock::time_point start) : start_(start) {}

    // The progress line is wiped first, or the note would begin in the middle of it; the next due
    // Progress call draws it again.
    void Note(const std::string& text) {
        ClearProgress();
        error_.Write(kProgramPrefix + text + "\n");
    }

    void Progress(const RunTally& tally) {
        // Redirected output gets no carriage returns. The width then stays 0, so ClearProgress
        // writes nothing either.
        if (!error_.IsTerminal()) return;
        const double now = SecondsSince(start_);
        if (now < kProgressDelaySeconds || now - lastProgress_ < kProgressIntervalSeconds) return;
        lastProgress_ = now;
        std::string line = std::string(kProgramPrefix) + std::to_string(tally.files) + " files, " +
                           std::to_string(tally.referenceLines) + " reference lines ...";
        const std::size_t width = line.size();
        // The carriage return erases nothing, so a shorter line is padded over the old one's tail:
        // 40 characters after 43 get 3 blanks. The width kept is the unpadded 40, since the blanks
        // have already covered the rest.
        if (width < progressWidth_) line.append(progressWidth_ - width, ' ');
        progressWidth_ = width;
        error_.Write("\r" + line);
    }

    void ClearProgress() {
        if (progressWidth_ == 0) return;
        // Blanks cover the line, and the second return puts the cursor at its start for whatever
        // is written next.
        error_.Write("\r" + std::string(progressWidth_, ' ') + "\r");
        progressWidth_ = 0;
    }

private:
    ConsoleOutput error_{StandardStream::kError};
    Clock::time_point start_;
    // Seconds since start_ at the last redraw, not a time of day.
    double lastProgress_ = 0;
    std::size_t progressWidth_ = 0;
};

#ifdef _WIN32
using PlatformExistence = WindowsFileExistence;
#else
using PlatformExistence = WindowsPathResolver;
#endif

// One thread's checker: its own read buffer and existence test.
class CheckFiles final : public FileChecker, public LineResultSink {
public:
    // form and rules are kept by reference and must outlive the checker; the existence test is
    // owned.
    CheckFiles(const ReportForm& form, const CheckRules& rules, std::unique_ptr<PlatformExistence> existence)
        : form_(form), rules_(rules), existence_(std::move(existence)) {}

    // Fills one file's report: CheckDocument calls back into Line for each result, and the text
    // and counts gather in the report until RunOutput emits it. An unreadable file counts as
    // unreadable and not among the files; a binary one counts as a file and gets a note.
    void Check(const SourceFile& file, FileReport& report) override {
        std::string reason;
        if (!ReadWholeFile(file.displayPath, bytes_, reason)) {
            report.notes.push_back(file.displayPath + ": cannot read: " + reason);
            ++report.tally.unreadable;
            return;
        }
        ++report.tally.files;
        // Line follows both pointers without a test, so they must be set before CheckDocument
        // runs; they are cleared afterwards because file and report belong to the caller.
        currentPath_ = &file.displayPath;
        report_ = &report;
        if (CheckDocument(bytes_.bytes(), file.folder, rules_, *existence_, *this) == DocumentOutcome::kBinary) {
            report.notes.push_back(file.displayPath + ": skipped: binary (it holds NUL bytes)");
        }
        currentPath_ = nullptr;
        report_ = nullptr;
    }

    // The result is reused for the next line, so it is counted and turned into text at once, and
    // no reference to it is kept.
    void Line(const LineResult& result) override {
        CountLine(result, report_->tally);
        AppendResult(form_, *currentPath_, result, report_->output);
    }

private:
    const ReportForm& form_;
    const CheckRules& rules_;
    std::unique_ptr<PlatformExistence> existence_;
    FileBuffer bytes_;
    const std::string* currentPath_ = nullptr;
    FileReport* report_ = nullptr;
};

// A counter added to RunTally has to be added here too, or the run's totals leave it out.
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
    explicit RunOutput(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}

    // Nothing here is locked, so calls must not overlap. The tally is added before the progress
    // line is drawn, so that the line includes this file; an unreadable file redraws nothing, as
    // its files count is 0.
    void Emit(const FileReport& report) {
        if (!report.output.empty()) output_.Write(report.output);
        for (const std::string& note : report.notes) diagnostics_.Note(DisplayUtf8(note));
        AddTally(report.tally, tally_);
        if (report.tally.files > 0) diagnostics_.Progress(tally_);
    }

    void Finish() { output_.Flush(); }
    const RunTally& tally() const { return tally_; }

private:
    Diagnostics& diagnostics_;
    ConsoleOutput output_{StandardStream::kOutput};
    RunTally tally_;
};

// Opens its own error stream, because options and settings can fail before any Diagnostics exists.
int Fail(const std::string& reason) {
    ConsoleOutput error(StandardStream::kError);
    error.Write(kProgramPrefix + reason + "\n");
    return kExitTrouble;
}

// Fills block from one source and then lays the overrides over it, so they win over file, registry
// and defaults alike. When the file fails to load, no override is applied and error holds the
// reason.
bool LoadSettings(const CheckOptions& options, SearchSettingsBlock& block, std::string& error) {
    switch (options.settingsSource) {
        case SettingsSource::kFile:
            if (!LoadSettingsFile(options.settingsFile, block, error)) return false;
            break;
        case SettingsSource::kDefaults: SetDefaultSettings(block); break;
        case SettingsSource::kPlatform:
#ifdef _WIN32
            LoadRegistrySettings(block);
#else
            SetDefaultSettings(block);
#endif
            break;
    }
    for (const SettingOverride& setting : options.overrides) ApplySettingOverride(setting, block);
    return true;
}

// The settings' extensions without their dot, as UTF-8, for the files a
// folder's walk takes.
std::vector<std::string> SettingsExtensions(const SearchSettingsBlock& block) {
    // Slots count from 1. ".cbl" becomes "cbl"; an empty slot is skipped, and so is a lone ".",
    // which is empty once its dot is gone.
    std::vector<std::string> extensions;
    for (int j = 1; j <= kExtensionCount; ++j) {
        std::string extension = block.Extension(j);
        if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
        if (!extension.empty()) extensions.push_back(DisplayCp932(extension));
    }
    return extensions;
}

// An empty string means that the folder could not be had.
std::string WorkingFolder() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, buffer);
    // For a buffer that is too small, the call returns the size it needs instead of 0, so a length
    // of MAX_PATH or more is a failure too.
    if (length == 0 || length >= MAX_PATH) return std::string();
    return Utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(buffer), length));
#else
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
#endif
}

#ifndef _WIN32
// Once, before the run: what counts as unknown because of which entry.
void ReportUnmappedDirectories(const SearchSettingsBlock& block, const WindowsPathResolver& resolver,
                               Diagnostics& diagnostics) {
    for (int k = 1; k <= kDirectoryCount; ++k) {
        const char* directory = block.Directory(k);
        // Only an absolute entry without a mapping is reported; relative entries and mapped ones
        // pass silently.
        if (!resolver.IsAbsoluteWindowsPath(directory) || resolver.IsMapped(directory)) continue;
        // Directories count from 1 and the rows from 0, so directory 1 takes its name from row 0;
        // this needs the directory rows to stand first in the table, in the same order.
        diagnostics.Note(std::string(kSettingRows[k - 1].valueName) + "=" + DisplayCp932(directory) +
                         " is absolute and no --map names it: a reference that depends on it is unknown");
    }
}
#endif

// Runs the steps in order: options, settings, one checker per thread, the walk, the summary. The
// value returned is the process's exit status.
int RunChecked(const std::vector<std::string>& arguments) {
    const Clock::time_point start = Clock::now();
    CheckOptions options;
    std::string error;
    // Help and version return before any settings are loaded, so a bad settings file cannot stop
    // them.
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
    // Printed after the overrides, so the lines show the settings a run would use; no source file
    // is read.
    if (options.printSettings) {
        ConsoleOutput output(StandardStream::kOutput);
        for (const std::string& line : SettingsLines(settings)) output.Write(line + "\n");
        return kExitAllFound;
    }

    Diagnostics diagnostics(start);
#ifndef _WIN32
    // This resolver is a temporary for the report alone; each checker below gets its own.
    ReportUnmappedDirectories(settings, WindowsPathResolver(options.mappings), diagnostics);
#endif

    CheckRules rules;
    // The rules hold only a pointer, which the static block keeps valid for the whole run.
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
    // A count of 0 or less leaves the choice to DefaultJobs.
    const int jobs = options.jobs > 0 ? options.jobs : DefaultJobs();
    for (int i = 0; i < jobs; ++i) {
#ifdef _WIN32
        auto existence = std::make_unique<PlatformExistence>();
#else
        auto existence = std::make_unique<PlatformExistence>(options.mappings);
#endif
        // All checkers share form and rules by reference, so neither may change from here on.
        checkers.push_back(std::make_unique<CheckFiles>(form, rules, std::move(existence)));
    }
    RunOutput run(diagnostics);
    {
        // The lambda refers to run, which is declared outside this block and so outlives ordered.
        OrderedRun ordered(std::move(checkers), [&run](const FileReport& report) { run.Emit(report); });
        WalkSourceFiles(options.paths, filter, ordered);
        ordered.Finish();
    }
    // The results are flushed before the summary goes to standard error, so that on a shared
    // terminal the summary comes last.
    run.Finish();
    diagnostics.ClearProgress();
    diagnostics.Note(SummaryLine(run.tally(), SecondsSince(start)));
    return ExitStatus(run.tally(), options.strict);
}

// Nothing is thrown on purpose; memory running out is one line and exit 2.
int Run(const std::vector<std::string>& arguments) {
    try {
        return RunChecked(arguments);
    } catch (const std::exception& e) {
        return Fail(std::string("stopped: ") + e.what());
    } catch (...) {
        return Fail("stopped by an unexpected error");
    }
}

}  // namespace

}  // namespace kardo_check

#ifdef _WIN32
// The command line as Windows holds it, wide, so that any file name arrives.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        // On Windows wchar_t is a 16-bit UTF-16 unit, which is what lets the cast stand. The loop
        // starts at 1 to leave out the program's name.
        arguments.push_back(kardo_check::Utf16ToUtf8(reinterpret_cast<const char16_t*>(argv[i])));
    }
    return kardo_check::Run(arguments);
}
#else
int main(int argc, char** argv) {
    // Arguments are taken as UTF-8 whatever the locale, as the file names are.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return kardo_check::Run(arguments);
}
#endif

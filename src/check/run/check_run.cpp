/*
 * Carries one run from the argument list to the exit status. RunCommandLine settles the language,
 * expands response files, parses the options and loads the settings, then prints what was asked
 * for or goes on to CheckPaths. There the walk feeds an OrderedRun that owns one checker per job,
 * and its reports pass through RunOutput into the stream and the tally. Both have to be finished
 * before the summary and the status are made from the tally. RunCheck turns whatever is thrown on
 * the way into a message and exit 2.
 */
#include "check/run/check_run.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "check/io/console_output.h"
#include "check/io/read_file.h"
#include "check/io/system_language.h"
#include "check/io/working_folder.h"
#include "check/options/check_options.h"
#include "check/options/response_file.h"
#include "check/report/report.h"
#include "check/rule/document_check.h"
#include "check/run/diagnostics.h"
#include "check/run/nothing_checked.h"
#include "check/run/ordered_run.h"
#include "check/run/run_output.h"
#include "check/run/run_settings.h"
#include "check/run/source_file_checker.h"
#include "check/settings/check_settings.h"
#include "check/text/display_text.h"
#include "check/uses/uses_run.h"
#include "check/text/utf.h"
#include "check/walk/source_files.h"
#include "check/windows/platform_existence.h"
#include "core/settings_table.h"

namespace kardo_check {

namespace {

int Fail(const std::string& reason) {
    ConsoleOutput error(StandardStream::kError);
    error.Write(kProgramPrefix + reason + "\n");
    return kExitTrouble;
}

std::string OutputFailure(const std::string& reason) {
    return Fill({"cannot write to standard output: {1}", "標準出力に書けません: {1}"}, {reason});
}

// --help, --version, --print-settings: all of it written, or exit 2.
int WriteOutput(const std::string& text) {
    ConsoleOutput output(StandardStream::kOutput);
    output.Write(text);
    // Flushed before failed() is asked, so that trouble with the last buffered bytes still makes
    // the exit status.
    output.Flush();
    return output.failed() ? Fail(OutputFailure(output.failure())) : kExitAllFound;
}

// The question only points at rules, filter and stream, so they must outlive it. walkTrouble and
// outputFailed are left to the caller, who knows them once the walk is over.
UsesQuestion UsesQuestionOf(const CheckOptions& options, const CheckRules& rules, const SourceFilter& filter,
                            const ReportForm& form, ReportStream& stream) {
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
    question.stream = &stream;
    return question;
}

// Every file of the paths through the rule, on the threads, reported in the
// walk's order; then the summary and the exit status.
int CheckPaths(const CheckOptions& options, const SearchSettingsBlock& settings, Clock::time_point start) {
    ReportForm form;
    std::string reason;
    // Relative names are resolved from it: a run that cannot say it would
    // resolve from somewhere else.
    if (!WorkingFolder(form.workingFolder, reason)) {
        return Fail(Fill({"cannot tell the working folder: {1}", "作業フォルダーがわかりません: {1}"}, {reason}));
    }

    form.format = options.format;
    form.found = options.found;
    form.header = options.header;
    form.disabled = options.disabled;
    for (const std::string& glob : options.ignoredNames) form.ignoredNames.push_back(Utf8ToUtf16Lossy(glob));
    form.toolVersion = kCheckVersion;
    // Either option makes this a run about uses; the flag then steers the form, the checkers, the
    // graph and the way the status is made.
    const bool usesRun = !options.usedBy.empty() || !options.unusedDirs.empty();
    form.answersUses = usesRun;
    if (usesRun) form.answerRules = AnswerRules();
    // form has to be complete by here, since the stream is built from it.
    ReportStream stream(form);
    Diagnostics diagnostics(start, stream);
    ReportUnmappedDirectories(settings, *MakePlatformExistence(options.mappings), diagnostics);

    CheckRules rules;
    // rules points at the settings and the mappings instead of owning them; both belong to the
    // caller and last longer than the checkers.
    rules.settings = &settings;
    rules.kinds = options.kinds;
    rules.warnings = options.warnings;
    rules.trail = options.trail;
    rules.encoding = options.encoding;
    rules.keepNoise = options.keepNoise;
    rules.mappings = &options.mappings;

    SourceFilter filter;
    filter.includeGlobs = options.includeGlobs;
    filter.excludeGlobs = options.excludeGlobs;
    filter.extensions = DefaultSourceExtensions(SettingsExtensions(settings));

    // One existence test per thread, over the folder listings they share.
    std::vector<std::unique_ptr<FileChecker>> checkers;
    const int jobs = options.jobs > 0 ? options.jobs : DefaultJobs();
    for (int i = 0; i < jobs; ++i) {
        checkers.push_back(
            std::make_unique<SourceFileChecker>(form, rules, MakePlatformExistence(options.mappings), usesRun));
    }
    UseGraph graph;
    // Without a uses run there is no graph to fill, and run gets null.
    RunOutput run(diagnostics, stream, usesRun ? &graph : nullptr);
    {
        // The callbacks hold run by reference. The block destroys ordered, and the checkers moved
        // into it, before run is finished and its tally read.
        OrderedRun ordered(
            std::move(checkers), [&run](const FileReport& report) { run.Emit(report); },
            [&run](const std::string& part) { run.Results(part); });
        WalkSourceFiles(options.paths, filter, ordered);
        ordered.Finish();
    }
    std::string failure;
    const bool written = run.Finish(failure);
    // Note clears the progress line by itself; this call takes it away before AnswerUses, which is
    // given the stream as well.
    diagnostics.ClearProgress();
    int status = kExitAllFound;
    if (usesRun) {
        // Missing references are listed, and do not make the status.
        UsesQuestion question = UsesQuestionOf(options, rules, filter, form, stream);
        // The false keeps strict out of it: only trouble in the walk or a failed write counts
        // here.
        question.walkTrouble = ExitStatus(run.tally(), false) == kExitTrouble || !written;
        question.outputFailed = !written;
        status = AnswerUses(question, graph, [&diagnostics](const std::string& note) {
            std::string shown;
            AppendDisplayUtf8(note, shown);
            diagnostics.Note(shown);
        });
        diagnostics.Note(SummaryLine(run.tally(), SecondsSince(start)));
        // Overrides the status AnswerUses gave: with a file unread, the uses found may not be all
        // of them.
        if (run.tally().unreadable > 0) status = kExitTrouble;
    } else {
        diagnostics.Note(SummaryLine(run.tally(), SecondsSince(start)));
        status = ExitStatus(run.tally(), options.strict);
    }
    // From here on the status is only ever raised to kExitTrouble, so neither check can hide what
    // an earlier one found.
    if (run.tally().files == 0) {
        diagnostics.Note(NothingCheckedNote(filter, options.paths));
        status = kExitTrouble;
    }
    if (!written) {
        diagnostics.Note(OutputFailure(failure));
        status = kExitTrouble;
    }
    return status;
}

int RunCommandLine(const std::vector<std::string>& arguments) {
    // Taken before anything else, so that the seconds in the summary include parsing and loading.
    const Clock::time_point start = Clock::now();
    Language language = SystemLanguage();
    // The language is looked up ahead of the real parsing so that errors from the response files
    // and the options already speak it.
    FindLanguageOption(arguments, language);
    SetMessageLanguage(language);
    CheckOptions options;
    std::string error;
    ExpandedArguments expanded;
    const ReadResponseFile read = [](const std::string& path, std::string& bytes, std::string& reason) {
        return ReadWholeFile(path, bytes, reason);
    };
    if (!ExpandResponseFiles(arguments, read, OptionTakesAValue, expanded, error)) return Fail(error);
    std::size_t errorArgument = kNoArgument;
    const ParseOutcome outcome = ParseCheckOptions(expanded.arguments, options, error, errorArgument);
    // An error about a line of a response file names that file and line.
    if (outcome == ParseOutcome::kError && errorArgument < expanded.origins.size() &&
        !expanded.origins[errorArgument].empty()) {
        error = expanded.origins[errorArgument] + ": " + error;
    }
    // A --lang that came from a response file.
    if (options.languageGiven) SetMessageLanguage(options.language);
    // Reached only after the language is final, so the usage text and later messages come out in
    // it.
    switch (outcome) {
        case ParseOutcome::kHelp: return WriteOutput(CheckUsage());
        case ParseOutcome::kVersion: return WriteOutput(std::string("kardo-check ") + kCheckVersion + "\n");
        case ParseOutcome::kError: return Fail(error);
        case ParseOutcome::kRun: break;
    }

    // Static, as the DLL's block is, so that its 2,014 bytes of fixed
    // buffers start zeroed.
    static SearchSettingsBlock settings;
    if (!LoadSettings(options, settings, error)) return Fail(error);
    // Asked after LoadSettings, so what is printed is the block a check would use; no file is
    // walked.
    if (options.printSettings) {
        std::string lines;
        for (const std::string& line : SettingsLines(settings)) lines += line + "\n";
        return WriteOutput(lines);
    }
    return CheckPaths(options, settings, start);
}

}  // namespace

// Nothing is thrown on purpose; memory running out, on any thread, is one
// line and exit 2.
int RunCheck(const std::vector<std::string>& arguments) {
    try {
        // The try sees only what is thrown on this thread; an exception of a worker thread has to
        // be handed over to it to end here.
        return RunCommandLine(arguments);
    } catch (const std::exception& e) {
        return Fail(Fill({"stopped: {1}", "中止しました: {1}"}, {e.what()}));
    } catch (...) {
        return Fail(std::string(Say({"stopped by an unexpected error", "思いがけないエラーで中止しました"})));
    }
}

}  // namespace kardo_check

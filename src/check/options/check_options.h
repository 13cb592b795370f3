// kardo-check's command line, parsed without touching the system: what the
// run reads, how it says it, and which settings it uses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/settings/check_settings.h"
#include "check/text/document_text.h"
#include "check/text/language.h"
#include "check/windows/path_map.h"
#include "check/report/report.h"
#include "check/rule/reference_kind.h"

namespace kardo_check {

extern const char kCheckVersion[];

// --help's text, printed from the option rows.
std::string CheckUsage();

// --jobs N: 1 to kMaxJobs threads; without it, the processors, at most
// kDefaultMaxJobs.
constexpr int kMaxJobs = 64;
constexpr int kDefaultMaxJobs = 8;

// An error repeats at most this many bytes of a value the user gave (then
// "..."), and is at most kErrorBytes before its bytes are escaped for the
// terminal.
constexpr std::size_t kShownValueBytes = 64;
constexpr std::size_t kErrorBytes = 256;

enum class SettingsSource {
    kPlatform,  // Windows: the user's registry key; Linux: the defaults
    kFile,      // --settings FILE.reg
    kDefaults,  // --defaults
};

struct CheckOptions {
    OutputFormat format = OutputFormat::kMsvc;
    bool found = false;        // --found
    bool header = false;       // --header
    FindingSet disabled = 0;   // --disable ID...
    bool trail = false;
    bool warnings = true;
    bool strict = false;
    bool keepNoise = false;
    KindSet kinds = 0;  // DefaultKinds() unless --only
    std::vector<std::string> includeGlobs;
    std::vector<std::string> excludeGlobs;  // --exclude GLOB...
    std::vector<std::string> ignoredNames;  // --ignore NAME-GLOB...
    TextEncoding encoding = TextEncoding::kAuto;
    std::vector<PathMapping> mappings;
    SettingsSource settingsSource = SettingsSource::kPlatform;
    std::string settingsFile;
    std::vector<SettingOverride> overrides;
    bool printSettings = false;
    int jobs = 0;  // --jobs N; 0: the processors, at most kDefaultMaxJobs
    std::vector<std::string> usedBy;      // --used-by FILE
    std::vector<std::string> unusedDirs;  // --unused DIR
    bool languageGiven = false;  // --lang
    Language language = Language::kEnglish;
    std::vector<std::string> paths;  // UTF-8
};

enum class ParseOutcome { kRun, kHelp, kVersion, kError };

// arguments: without the program's name, UTF-8. kError leaves a one-line
// reason in error, its bytes fit for a terminal (DisplayUtf8).
ParseOutcome ParseCheckOptions(const std::vector<std::string>& arguments, CheckOptions& out, std::string& error);

// The same, and with kError the index of the argument the error is about
// (kNoArgument when it is about none), so that the caller can say where that
// argument came from.
constexpr std::size_t kNoArgument = static_cast<std::size_t>(-1);
ParseOutcome ParseCheckOptions(const std::vector<std::string>& arguments, CheckOptions& out, std::string& error,
                               std::size_t& errorArgument);

// The language the last --lang of the command line itself names, so that
// the errors of the parse and of the response files speak it already.
bool FindLanguageOption(const std::vector<std::string>& arguments, Language& language);

// Whether an option (its name, without "=value") takes a value of its own.
bool OptionTakesAValue(std::string_view name);

}  // namespace kardo_check

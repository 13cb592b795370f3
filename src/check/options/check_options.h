// kardo-check's command line, parsed without touching the system: what the
// run reads, how it says it, and which settings it uses.
#pragma once

#include <string>
#include <vector>

#include "check/settings/check_settings.h"
#include "check/text/document_text.h"
#include "check/windows/path_map.h"
#include "check/report/report.h"
#include "check/rule/reference_kind.h"

namespace kardo_check {

extern const char kCheckVersion[];
extern const char kCheckUsage[];

// --jobs N: 1 to kMaxJobs threads.
constexpr int kMaxJobs = 64;

enum class SettingsSource {
    kPlatform,  // Windows: the user's registry key; Linux: the defaults
    kFile,      // --settings FILE.reg
    kDefaults,  // --defaults
};

struct CheckOptions {
    OutputFormat format = OutputFormat::kMsvc;
    bool trail = false;
    bool warnings = true;
    bool strict = false;
    KindSet kinds = 0;  // DefaultKinds() unless --only
    std::vector<std::string> includeGlobs;
    TextEncoding encoding = TextEncoding::kAuto;
    std::vector<PathMapping> mappings;
    SettingsSource settingsSource = SettingsSource::kPlatform;
    std::string settingsFile;
    std::vector<SettingOverride> overrides;
    bool printSettings = false;
    int jobs = 0;  // --jobs N; 0: the processors, at most 8
    std::vector<std::string> usedBy;      // --used-by FILE
    std::vector<std::string> unusedDirs;  // --unused DIR
    std::vector<std::string> paths;  // UTF-8
};

enum class ParseOutcome { kRun, kHelp, kVersion, kError };

// arguments: without the program's name, UTF-8. kError leaves a one-line
// reason in error.
ParseOutcome ParseCheckOptions(const std::vector<std::string>& arguments, CheckOptions& out, std::string& error);

}  // namespace kardo_check

#include "check/options/check_options.h"

#include <cstring>

#include "check/settings/check_settings.h"

namespace kardo_check {

// The package's version, from CHANGES.md (the top CMakeLists.txt).
const char kCheckVersion[] = KARDO_PACKAGE_VERSION;

const char kCheckUsage[] =
    "usage: kardo-check [options] PATH...\n"
    "Applies the KARDO command's rule to every reference line of the files and folders given,\n"
    "and reports what the command would open for each.\n"
    "  --format msvc|gnu|tsv|json   FILE(LINE): lines (default), FILE:LINE:, tab-separated, JSON Lines\n"
    "                               or dot: with --used-by, the graph of its chains, for Graphviz\n"
    "  --used-by FILE               the lines that open FILE, directly or through other files, each with\n"
    "                               its shortest chain (repeatable)\n"
    "  --unused DIR                 the files under DIR that no checked line opens (repeatable)\n"
    "  --trail                      every candidate tried, as the command's status texts (msvc, gnu)\n"
    "  --no-warnings                leave out the lines on which the rule surprises a COBOL programmer\n"
    "  --strict                     warnings count as missing references for the exit status\n"
    "  --only KINDS                 comma list of drive,copy,cb,call,include,word, or all\n"
    "                               (default copy,cb,include)\n"
    "  --include GLOB               in folders, read the files whose names match (repeatable);\n"
    "                               default: the settings' extensions and .cbl, .cob, .cpy\n"
    "  --encoding auto|shift_jis|utf-8|utf-16le|utf-16be   the files' encoding (default auto)\n"
#ifndef _WIN32
    "  --map 'WIN=LINUX'            a Windows folder prefix stands for a Linux folder (repeatable),\n"
    "                               e.g. --map 'C:\\COBOL=/srv/cobol'\n"
#endif
#ifdef _WIN32
    "  --settings FILE.reg          the settings of a registry export file, not the user's registry\n"
#else
    "  --settings FILE.reg          the settings of a registry export file, not the defaults\n"
#endif
    "  --defaults                   the built-in settings\n"
    "  --setting NAME=VALUE         one entry (Pass1..Pass20, Ftype1..Ftype5), after the others;\n"
    "                               in memory only (repeatable)\n"
    "  --print-settings             print the 25 entries the run would use, and exit\n"
    "  --jobs N                     check files on N threads (default: the processors, at most 8);\n"
    "                               the output is the same in any case\n"
    "  --help, --version\n"
    "Exit status: 0 every checked reference found, 1 one missing or unknown (--strict: or a warning),\n"
    "2 a bad option, a path that does not exist, an unusable settings file or an unreadable file.\n"
    "With --used-by or --unused: 0 every FILE used and nothing unused, 1 otherwise, 2 as above;\n"
    "missing references are listed and do not count.\n";

namespace {

#ifdef _WIN32
constexpr bool kMappingsAllowed = false;
#else
constexpr bool kMappingsAllowed = true;
#endif

using ApplyOption = bool (*)(CheckOptions& options, const std::string& value, std::string& error);

// One row per option; a new option is a new row.
struct OptionRule {
    const char* name;
    bool takesValue;
    ApplyOption apply;
};

bool ApplyFormat(CheckOptions& options, const std::string& value, std::string& error) {
    static const struct {
        const char* word;
        OutputFormat format;
    } kFormats[] = {{"msvc", OutputFormat::kMsvc}, {"gnu", OutputFormat::kGnu}, {"tsv", OutputFormat::kTsv},
                    {"json", OutputFormat::kJson}, {"dot", OutputFormat::kDot}};
    for (const auto& f : kFormats) {
        if (value == f.word) {
            options.format = f.format;
            return true;
        }
    }
    error = "--format takes msvc, gnu, tsv, json or dot, not '" + value + "'";
    return false;
}

bool ApplyUsedBy(CheckOptions& options, const std::string& value, std::string& error) {
    if (value.empty()) {
        error = "--used-by needs a file";
        return false;
    }
    options.usedBy.push_back(value);
    return true;
}

bool ApplyUnused(CheckOptions& options, const std::string& value, std::string& error) {
    if (value.empty()) {
        error = "--unused needs a folder";
        return false;
    }
    options.unusedDirs.push_back(value);
    return true;
}

bool ApplyTrail(CheckOptions& options, const std::string&, std::string&) {
    options.trail = true;
    return true;
}

bool ApplyNoWarnings(CheckOptions& options, const std::string&, std::string&) {
    options.warnings = false;
    return true;
}

bool ApplyStrict(CheckOptions& options, const std::string&, std::string&) {
    options.strict = true;
    return true;
}

bool ApplyOnly(CheckOptions& options, const std::string& value, std::string& error) {
    std::string reason;
    if (!ParseKindList(value, options.kinds, reason)) {
        error = "--only " + value + ": " + reason;
        return false;
    }
    return true;
}

bool ApplyInclude(CheckOptions& options, const std::string& value, std::string& error) {
    if (value.empty()) {
        error = "--include needs a pattern such as '*.cbl'";
        return false;
    }
    options.includeGlobs.push_back(value);
    return true;
}

bool ApplyEncoding(CheckOptions& options, const std::string& value, std::string& error) {
    if (!ParseTextEncoding(value, options.encoding)) {
        error = "--encoding takes auto, shift_jis, utf-8, utf-16le or utf-16be, not '" + value + "'";
        return false;
    }
    return true;
}

bool ApplyMap(CheckOptions& options, const std::string& value, std::string& error) {
    if (!kMappingsAllowed) {
        error = "--map is for Linux: on Windows the candidates are opened where they are, as the command opens them";
        return false;
    }
    PathMapping mapping;
    std::string reason;
    if (!ParsePathMapping(value, mapping, reason)) {
        error = "--map " + value + ": " + reason;
        return false;
    }
    options.mappings.push_back(std::move(mapping));
    return true;
}

bool SetSettingsSource(CheckOptions& options, SettingsSource source, std::string& error) {
    if (options.settingsSource != SettingsSource::kPlatform && options.settingsSource != source) {
        error = "--settings and --defaults cannot be combined: choose one source of settings";
        return false;
    }
    if (options.settingsSource == SettingsSource::kFile && source == SettingsSource::kFile) {
        error = "--settings is given twice: one file holds the settings";
        return false;
    }
    options.settingsSource = source;
    return true;
}

bool ApplySettings(CheckOptions& options, const std::string& value, std::string& error) {
    if (value.empty()) {
        error = "--settings needs a .reg file";
        return false;
    }
    if (!SetSettingsSource(options, SettingsSource::kFile, error)) return false;
    options.settingsFile = value;
    return true;
}

bool ApplyDefaults(CheckOptions& options, const std::string&, std::string& error) {
    return SetSettingsSource(options, SettingsSource::kDefaults, error);
}

bool ApplySetting(CheckOptions& options, const std::string& value, std::string& error) {
    SettingOverride setting;
    std::string reason;
    if (!ParseSettingOverride(value, setting, reason)) {
        error = "--setting " + value + ": " + reason;
        return false;
    }
    options.overrides.push_back(std::move(setting));
    return true;
}

bool ApplyPrintSettings(CheckOptions& options, const std::string&, std::string&) {
    options.printSettings = true;
    return true;
}

bool ApplyJobs(CheckOptions& options, const std::string& value, std::string& error) {
    int jobs = 0;
    for (const char c : value) {
        if (c < '0' || c > '9' || jobs > kMaxJobs) {
            jobs = 0;
            break;
        }
        jobs = jobs * 10 + (c - '0');
    }
    if (jobs < 1 || jobs > kMaxJobs) {
        error = "--jobs takes a number of threads from 1 to " + std::to_string(kMaxJobs) + ", not '" + value + "'";
        return false;
    }
    options.jobs = jobs;
    return true;
}

const OptionRule kOptionRules[] = {
    {"--jobs", true, ApplyJobs},
    {"--format", true, ApplyFormat},
    {"--used-by", true, ApplyUsedBy},
    {"--unused", true, ApplyUnused},
    {"--trail", false, ApplyTrail},
    {"--no-warnings", false, ApplyNoWarnings},
    {"--strict", false, ApplyStrict},
    {"--only", true, ApplyOnly},
    {"--include", true, ApplyInclude},
    {"--encoding", true, ApplyEncoding},
    {"--map", true, ApplyMap},
    {"--settings", true, ApplySettings},
    {"--defaults", false, ApplyDefaults},
    {"--setting", true, ApplySetting},
    {"--print-settings", false, ApplyPrintSettings},
};

const OptionRule* FindRule(const std::string& name) {
    for (const OptionRule& rule : kOptionRules) {
        if (name == rule.name) return &rule;
    }
    return nullptr;
}

}  // namespace

ParseOutcome ParseCheckOptions(const std::vector<std::string>& arguments, CheckOptions& out, std::string& error) {
    out = CheckOptions();
    out.kinds = DefaultKinds();
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            out.paths.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") return ParseOutcome::kHelp;
        if (argument == "--version") return ParseOutcome::kVersion;

        // --name VALUE and --name=VALUE.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const OptionRule* rule = FindRule(name);
        if (!rule) {
            error = "unknown option '" + argument + "' (kardo-check --help lists them)";
            return ParseOutcome::kError;
        }
        std::string value;
        if (equals != std::string::npos) {
            if (!rule->takesValue) {
                error = name + " takes no value";
                return ParseOutcome::kError;
            }
            value = argument.substr(equals + 1);
        } else if (rule->takesValue) {
            if (i + 1 >= arguments.size()) {
                error = name + " needs a value";
                return ParseOutcome::kError;
            }
            value = arguments[++i];
        }
        if (!rule->apply(out, value, error)) return ParseOutcome::kError;
    }
    if (out.paths.empty() && !out.printSettings) {
        error = "no PATH to check (kardo-check --help)";
        return ParseOutcome::kError;
    }
    if (out.format == OutputFormat::kDot && (out.usedBy.empty() || !out.unusedDirs.empty())) {
        error = "--format dot draws the graph of --used-by, and of nothing else";
        return ParseOutcome::kError;
    }
    return ParseOutcome::kRun;
}

}  // namespace kardo_check

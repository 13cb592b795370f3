#include "check/options/check_options.h"

#include "check/io/read_file.h"
#include "check/options/option_rows.h"
#include "check/settings/check_settings.h"
#include "check/text/display_text.h"
#include "core/settings_table.h"

namespace kardo_check {

// The package's version, from CHANGES.md (the top CMakeLists.txt).
const char kCheckVersion[] = KARDO_PACKAGE_VERSION;

namespace {

constexpr char kUsageHead[] =
    "usage: kardo-check [options] PATH...   (@FILE: the arguments FILE holds, one a line)\n"
    "Applies the KARDO command's rule to the reference lines of the files and folders given,\n"
    "and reports the problems: the lines for which the command would open nothing, and the\n"
    "warnings (--found: what it opens for the others too); lines whose keyword stands in a\n"
    "comment, a literal or pseudo-text, or ends a longer word, are left out and counted\n"
    "(--keep-noise).\n";

constexpr char kUsageTail[] =
    "Exit status: 0 every checked reference found; 1 one missing or unknown (--strict: or a\n"
    "warning, or a skipped file); 2 a bad option, a path that does not exist or is no regular file,\n"
    "an unusable settings file, an unreadable file, no file checked, output that could not be\n"
    "written, a working folder that cannot be told, or memory that ran out.\n";

// --help's second column: the option's text starts here, or three blanks
// after an option too long for the first.
constexpr std::size_t kHelpIndent = 2;
constexpr std::size_t kHelpColumn = 31;
constexpr std::size_t kHelpMinimumGap = 3;

// The kinds are numbered from kDrive, 0, to kWord.
constexpr ReferenceKind kLastKind = ReferenceKind::kWord;

struct FormatWord {
    const char* word;
    OutputFormat format;
};
constexpr FormatWord kFormats[] = {{"msvc", OutputFormat::kMsvc},
                                   {"gnu", OutputFormat::kGnu},
                                   {"tsv", OutputFormat::kTsv},
                                   {"json", OutputFormat::kJson},
                                   {"sarif", OutputFormat::kSarif},
                                   {"github", OutputFormat::kGithub},
                                   {"dot", OutputFormat::kDot}};

// Cut at maxBytes, backed off to the start of a UTF-8 character that the
// cut would split.
std::string CutUtf8(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    constexpr std::size_t kLongestCharacterTail = 3;
    std::size_t end = maxBytes;
    while (end > 0 && maxBytes - end < kLongestCharacterTail &&
           (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end) + "...";
}

std::string FormatWords(const char* separator) {
    std::string words;
    for (const FormatWord& f : kFormats) {
        if (!words.empty()) words += separator;
        words += f.word;
    }
    return words;
}

// "drive,copy,cb,call,include,word" (every kind) or the default ones.
std::string KindWords(bool defaultOnly) {
    std::string words;
    for (int k = 0; k <= static_cast<int>(kLastKind); ++k) {
        const ReferenceKind kind = static_cast<ReferenceKind>(k);
        if (defaultOnly && !HasKind(DefaultKinds(), kind)) continue;
        if (!words.empty()) words += ',';
        words += KindWord(kind);
    }
    return words;
}

// A list of words broken into --help's lines, behind a blank.
std::string Wrapped(const std::string& words) {
    constexpr std::size_t kWidth = 50;
    std::string out;
    std::size_t lineStart = 0;
    std::size_t from = 0;
    while (from < words.size()) {
        std::size_t end = words.find(' ', from);
        if (end == std::string::npos) end = words.size();
        if (out.size() > lineStart && out.size() - lineStart + 1 + (end - from) > kWidth) {
            out += '\n';
            lineStart = out.size();
        } else if (out.size() > lineStart) {
            out += ' ';
        }
        out.append(words, from, end - from);
        from = end + 1;
    }
    return out;
}

bool ApplyFormat(CheckOptions& options, const std::string& value, std::string& error) {
    for (const FormatWord& f : kFormats) {
        if (value == f.word) {
            options.format = f.format;
            return true;
        }
    }
    error = "--format takes " + FormatWords(", ") + ", not '" + ShownValue(value) + "'";
    return false;
}

bool ApplyFound(CheckOptions& options, const std::string&, std::string&) {
    options.found = true;
    return true;
}

bool ApplyHeader(CheckOptions& options, const std::string&, std::string&) {
    options.header = true;
    return true;
}

bool ApplyDisable(CheckOptions& options, const std::string& value, std::string& error) {
    Finding finding;
    if (!ParseProblemId(value, finding)) {
        error = "--disable takes " + ProblemIds(", ") + ", not '" + ShownValue(value) + "'";
        return false;
    }
    options.disabled |= FindingBit(finding);
    return true;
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

bool ApplyKeepNoise(CheckOptions& options, const std::string&, std::string&) {
    options.keepNoise = true;
    return true;
}

bool ApplyOnly(CheckOptions& options, const std::string& value, std::string& error) {
    std::string reason;
    if (!ParseKindList(value, options.kinds, reason)) {
        error = "--only " + ShownValue(value) + ": " + reason;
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

bool ApplyExclude(CheckOptions& options, const std::string& value, std::string& error) {
    if (value.empty()) {
        error = "--exclude needs a pattern such as 'old' or '*.bak'";
        return false;
    }
    options.excludeGlobs.push_back(value);
    return true;
}

bool ApplyIgnore(CheckOptions& options, const std::string& value, std::string& error) {
    if (value.empty()) {
        error = "--ignore needs a pattern such as 'DFH*'";
        return false;
    }
    options.ignoredNames.push_back(value);
    return true;
}

bool ApplyEncoding(CheckOptions& options, const std::string& value, std::string& error) {
    if (!ParseTextEncoding(value, options.encoding)) {
        error = "--encoding takes auto, shift_jis, utf-8, utf-16le or utf-16be, not '" + ShownValue(value) + "'";
        return false;
    }
    return true;
}

bool ApplyLanguage(CheckOptions& options, const std::string& value, std::string& error) {
    if (!ParseLanguageName(value, options.language)) {
        error = Fill({"--lang takes ja or en, not '{1}'", "--lang には ja か en を指定してください ('{1}' は使えません)"},
                     {ShownValue(value)});
        return false;
    }
    options.languageGiven = true;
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
        error = "--setting " + ShownValue(value) + ": " + reason;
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
        error = "--jobs takes a number of threads from 1 to " + std::to_string(kMaxJobs) + ", not '" +
                ShownValue(value) + "'";
        return false;
    }
    options.jobs = jobs;
    return true;
}

std::vector<OptionRow> BuildRows() {
    const std::string directories = "Pass1..Pass" + std::to_string(kDirectoryCount);
    const std::string extensions = "Ftype1..Ftype" + std::to_string(kExtensionCount);
    std::vector<OptionRow> rows = {
        {"--format", nullptr, "FORM",
         FormatWords(", ") + ":\nFILE(LINE): (msvc, the default), FILE:LINE:COLUMN: (gnu),\n"
         "tab-separated (tsv), JSON Lines (json),\n"
         "SARIF 2.1.0 (sarif), GitHub Actions annotations (github), and\n"
         "with --used-by the graph of its chains for Graphviz (dot); all\n"
         "but tsv and json list only the problems (--found: all references)",
         ApplyFormat},
        {"--found", nullptr, "", "also list the found references, as notes (msvc, gnu, sarif, github)", ApplyFound},
        {"--used-by", nullptr, "FILE",
         "the lines that open FILE, directly or through other files, each\nwith its shortest chain (repeatable)",
         ApplyUsedBy},
        {"--unused", nullptr, "DIR", "the files under DIR that no checked line opens (repeatable)", ApplyUnused},
        {"--disable", nullptr, "ID",
         "neither report nor count the problems of this id (repeatable):\n" + Wrapped(ProblemIds(", ")),
         ApplyDisable},
        {"--header", nullptr, "", "a first line with the column names (tsv)", ApplyHeader},
        {"--trail", nullptr, "", "every candidate tried, as the command's status texts (msvc, gnu)", ApplyTrail},
        {"--no-warnings", nullptr, "", "leave out the lines on which the rule surprises a COBOL programmer",
         ApplyNoWarnings},
        {"--strict", nullptr, "", "warnings and skipped files count as problems for the exit status", ApplyStrict},
        {"--only", nullptr, "KINDS",
         "comma list of " + KindWords(false) + ", or all\n(default " + KindWords(true) + "): drive, a :\\ the command takes\n"
         "(from byte 4 on); copy, cb, call, include, the keyword it takes;\n"
         "word, no keyword taken: a name alone, or a :\\ in bytes 1 to 3",
         ApplyOnly},
        {"--keep-noise", nullptr, "",
         "also check the lines left out as noise: a keyword in a comment,\n"
         "a literal or pseudo-text, or at the end of a longer word (IO-PCB)",
         ApplyKeepNoise},
        {"--include", nullptr, "GLOB",
         "in folders, read the files whose names match (repeatable);\n"
         "default: the settings' extensions and .cbl, .cob, .cpy",
         ApplyInclude},
        {"--exclude", nullptr, "GLOB",
         "in folders, neither read nor walk the files and folders whose\n"
         "names match (repeatable); a PATH given is always read",
         ApplyExclude},
        {"--ignore", nullptr, "NAME-GLOB",
         "a missing or unknown reference to a name that matches is\n"
         "counted as ignored, not as a problem (repeatable): the\n"
         "copybooks outside the tree, such as DFH*, CMQ*, SQLCA",
         ApplyIgnore},
        {"--encoding", nullptr, "auto|shift_jis|utf-8|utf-16le|utf-16be", "the files' encoding (default auto)",
         ApplyEncoding},
    };
    for (OptionRow& row : PlatformRows()) rows.push_back(std::move(row));
    const std::vector<OptionRow> settingsAndRun = {
        {"--settings", nullptr, "FILE.reg",
         std::string("the settings of a registry export file, not ") + kPlatformSettings, ApplySettings},
        {"--defaults", nullptr, "", "the built-in settings", ApplyDefaults},
        {"--setting", nullptr, "NAME=VALUE",
         "one entry (" + directories + ", " + extensions + "), after the others;\nin memory only (repeatable)",
         ApplySetting},
        {"--print-settings", nullptr, "",
         "print the " + std::to_string(kSettingCount) + " entries the run would use, and exit", ApplyPrintSettings},
        {"--jobs", nullptr, "N",
         "check files on N threads, 1 to " + std::to_string(kMaxJobs) + "\n(default: the processors, at most " +
             std::to_string(kDefaultMaxJobs) + "); the output is the same",
         ApplyJobs},
        {"--lang", nullptr, "ja|en", "the messages' language (default: the system's)", ApplyLanguage},
        {"--help", "-h", "", "this text, and exit", nullptr, ParseOutcome::kHelp},
        {"--version", nullptr, "", "the version, and exit", nullptr, ParseOutcome::kVersion},
    };
    rows.insert(rows.end(), settingsAndRun.begin(), settingsAndRun.end());
    return rows;
}

const OptionRow* FindRow(const std::string& name) {
    for (const OptionRow& row : OptionRows()) {
        if (name == row.name || (row.shortName && name == row.shortName)) return &row;
    }
    return nullptr;
}

void AppendHelp(const OptionRow& row, std::string& usage) {
    std::string label = row.shortName ? std::string(row.shortName) + ", " + row.name : std::string(row.name);
    if (!row.argument.empty()) label += " " + row.argument;
    usage.append(kHelpIndent, ' ');
    usage += label;
    const std::size_t used = kHelpIndent + label.size();
    usage.append(used + kHelpMinimumGap <= kHelpColumn ? kHelpColumn - used : kHelpMinimumGap, ' ');
    for (const char c : row.help) {
        usage += c;
        if (c == '\n') usage.append(kHelpColumn, ' ');
    }
    usage += '\n';
}

ParseOutcome Parse(const std::vector<std::string>& arguments, CheckOptions& out, std::string& error,
                   std::size_t& errorArgument) {
    out = CheckOptions();
    errorArgument = kNoArgument;
    out.kinds = DefaultKinds();
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        errorArgument = i;
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            out.paths.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }

        // --name VALUE and --name=VALUE.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const OptionRow* row = FindRow(name);
        if (!row) {
            if (const char* why = OtherPlatformOption(name)) {
                error = name + " " + why;
            } else {
                error = "unknown option '" + ShownValue(argument) + "' (kardo-check --help lists them)";
            }
            return ParseOutcome::kError;
        }
        std::string value;
        if (equals != std::string::npos) {
            if (row->argument.empty()) {
                error = name + " takes no value";
                return ParseOutcome::kError;
            }
            value = argument.substr(equals + 1);
        } else if (!row->argument.empty()) {
            if (i + 1 >= arguments.size()) {
                error = name + " needs a value";
                return ParseOutcome::kError;
            }
            value = arguments[++i];
        }
        if (row->ends != ParseOutcome::kRun) return row->ends;
        if (!row->apply(out, value, error)) return ParseOutcome::kError;
    }
    errorArgument = kNoArgument;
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

}  // namespace

const std::vector<OptionRow>& OptionRows() {
    static const std::vector<OptionRow> rows = BuildRows();
    return rows;
}

std::string ShownValue(const std::string& value) { return CutUtf8(value, kShownValueBytes); }

std::string CheckUsage() {
    std::string usage = kUsageHead;
    for (const OptionRow& row : OptionRows()) AppendHelp(row, usage);
    usage += "A binary file, or one larger than " + std::to_string(kMaxFileBytes >> 20) +
             " MiB, is skipped with a note.\n";
    usage += kUsageTail;
    return usage;
}

ParseOutcome ParseCheckOptions(const std::vector<std::string>& arguments, CheckOptions& out, std::string& error,
                               std::size_t& errorArgument) {
    const ParseOutcome outcome = Parse(arguments, out, error, errorArgument);
    // The reasons of the layers below may repeat the user's bytes too
    // (--only's unknown word): the whole line is cut and escaped.
    if (outcome == ParseOutcome::kError) {
        std::string shown;
        AppendDisplayUtf8(CutUtf8(error, kErrorBytes), shown);
        error = std::move(shown);
    }
    return outcome;
}

ParseOutcome ParseCheckOptions(const std::vector<std::string>& arguments, CheckOptions& out, std::string& error) {
    std::size_t errorArgument = kNoArgument;
    return ParseCheckOptions(arguments, out, error, errorArgument);
}

bool FindLanguageOption(const std::vector<std::string>& arguments, Language& language) {
    constexpr std::string_view kName = "--lang";
    bool found = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") break;
        std::string_view value;
        if (argument == kName && i + 1 < arguments.size()) {
            value = arguments[++i];
        } else if (argument.size() > kName.size() && argument.compare(0, kName.size(), kName) == 0 &&
                   argument[kName.size()] == '=') {
            value = std::string_view(argument).substr(kName.size() + 1);
        } else {
            continue;
        }
        // A bad value is the parser's to report.
        if (ParseLanguageName(value, language)) found = true;
    }
    return found;
}

bool OptionTakesAValue(std::string_view name) {
    const OptionRow* row = FindRow(std::string(name));
    return row != nullptr && !row->argument.empty();
}

}  // namespace kardo_check

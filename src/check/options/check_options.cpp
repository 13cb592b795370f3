/*
 * Turns the command line into a CheckOptions, and writes the --help text, from one table of option
 * rows. BuildRows pairs an option's name with its help in both languages and, where it has one,
 * the function that stores its value. Parse finds the row, works out the value and calls that
 * function, then checks the combinations once the arguments are read. AppendHelp prints the same
 * rows, so an option added to the table is both parsed and listed. Errors come back as text, which
 * ParseCheckOptions cuts and escapes before the caller sees it.
 */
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

constexpr Phrase kUsageHead = {
    "usage: kardo-check [options] PATH...   (@FILE: the arguments FILE holds, one a line)\n"
    "Applies the KARDO command's rule to the reference lines of the files and folders given,\n"
    "and reports the problems: the lines for which the command would open nothing, and the\n"
    "warnings (--found: what it opens for the others too); lines whose keyword stands in a\n"
    "comment, a literal or pseudo-text, or ends a longer word, are left out and counted\n"
    "(--keep-noise).\n",
    "使い方: kardo-check [オプション] PATH...   (@FILE: FILE に 1 行に 1 つずつ書いた引数)\n"
    "指定したファイルとフォルダーの参照の行に KARDO のコマンドの規則を当てはめ、問題を\n"
    "表示します。コマンドが何も開かない行と、警告です（--found: ほかの行で開くものも）。\n"
    "キーワードが注記行、文字定数や疑似テキストの中にあるか、長い語の末尾にある行は\n"
    "外して数えます（--keep-noise）。\n"};

constexpr Phrase kUsageSkipped = {"A binary file, or one larger than {1} MiB, is skipped with a note.\n",
                                  "バイナリーのファイルと {1} MiB より大きいファイルは、注記を出して飛ばします。\n"};

constexpr Phrase kUsageTail = {
    "Exit status: 0 every checked reference found; 1 one missing or unknown (--strict: or a\n"
    "warning, or a skipped file); 2 a bad option, a path that does not exist or is no regular file,\n"
    "an unusable settings file, an unreadable file, no file checked, output that could not be\n"
    "written, a working folder that cannot be told, or memory that ran out.\n",
    "終了コード: 0 確かめた参照がすべて見つかった。1 見つからないか決まらない参照がある\n"
    "（--strict: 警告か飛ばしたファイルがあるときも）。2 オプションの誤り、存在しないか\n"
    "ふつうのファイルでない PATH、使えない設定ファイル、読めないファイル、確かめたファイル\n"
    "がない、書ききれなかった出力、わからない作業フォルダー、メモリ不足。\n"};

// --help's second column: the option's text starts here, or three blanks
// after an option too long for the first.
constexpr std::size_t kHelpIndent = 2;
// Counted from 0, so a label with its indent may take 28 columns and still leave the smallest gap
// before the text.
constexpr std::size_t kHelpColumn = 31;
constexpr std::size_t kHelpMinimumGap = 3;

// Between the words of a list a message names.
constexpr Phrase kListSeparator = {", ", "、"};

// The kinds are numbered from kDrive, 0, to kWord.
constexpr ReferenceKind kLastKind = ReferenceKind::kWord;

// ApplyFormat looks words up in this table, and FormatWords lists it for both --help and the error
// message, so a new format's word appears in all three. The descriptions in --help are written by
// hand in BuildRows.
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
    // A UTF-8 character has at most three continuation bytes (10xxxxxx), so the step back ends
    // after three even when the bytes are not UTF-8 at all. With maxBytes 4, "abあx" (61 62 E3 81
    // 82 78) backs off from 82 over 81 to E3 and gives "ab...". The dots come on top of maxBytes.
    while (end > 0 && maxBytes - end < kLongestCharacterTail &&
           (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end) + "...";
}

// The separator is the caller's, because the list stands in English and in Japanese sentences: ",
// " for one and "、" for the other.
std::string FormatWords(std::string_view separator) {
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
    // Counts through the enum's values, which works only while they run without a gap from 0 and
    // kLastKind names the last one. A kind added after kWord would be left out of --help until
    // kLastKind moves with it.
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
    // Where the current line begins in out; out.size() greater than this means the line already
    // holds a word and needs a blank or a break before the next.
    std::size_t lineStart = 0;
    std::size_t from = 0;
    while (from < words.size()) {
        std::size_t end = words.find(' ', from);
        if (end == std::string::npos) end = words.size();
        // The 1 is the blank that would go in front of the word. A line of 45 bytes still takes a
        // word of 4 (45 + 1 + 4 = 50), but breaks before a word of 5. A word longer than the width
        // is never split and gets a line of its own.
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

// The word must match exactly, capitals included. Given twice, the last good value stands; a bad
// one leaves the format as it was and stops the parse.
bool ApplyFormat(CheckOptions& options, const std::string& value, std::string& error) {
    for (const FormatWord& f : kFormats) {
        if (value == f.word) {
            options.format = f.format;
            return true;
        }
    }
    error = Fill({"--format takes {1}, not '{2}'", "--format には {1} のどれかを指定してください ('{2}' は使えません)"},
                 {FormatWords(Say(kListSeparator)), ShownValue(value)});
    return false;
}

// Options whose row has no argument are called with an empty value, since Parse refuses --found=x
// before it gets here. That is why this and the other plain switches ignore the last two
// parameters and cannot fail.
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
        error = Fill({"--disable takes {1}, not '{2}'", "--disable には {1} のどれかを指定してください ('{2}' は使えません)"},
                     {ProblemIds(std::string(Say(kListSeparator)).c_str()), ShownValue(value)});
        return false;
    }
    // One bit for each finding, so repeated options add up and naming the same id twice changes
    // nothing.
    options.disabled |= FindingBit(finding);
    return true;
}

bool ApplyUsedBy(CheckOptions& options, const std::string& value, std::string& error) {
    // An empty value does get this far: --used-by= and a quoted empty argument both pass Parse,
    // which checks only that a value is there.
    if (value.empty()) {
        error = Say({"--used-by needs a file", "--used-by にはファイルを指定してください"});
        return false;
    }
    options.usedBy.push_back(value);
    return true;
}

bool ApplyUnused(CheckOptions& options, const std::string& value, std::string& error) {
    if (value.empty()) {
        error = Say({"--unused needs a folder", "--unused にはフォルダーを指定してください"});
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
    // The kinds are written straight into the options, over the defaults Parse put there before
    // its loop. The reason comes from the list's parser; only the option and the value as typed
    // are put in front of it.
    if (!ParseKindList(value, options.kinds, reason)) {
        error = "--only " + ShownValue(value) + ": " + reason;
        return false;
    }
    return true;
}

bool ApplyInclude(CheckOptions& options, const std::string& value, std::string& error) {
    if (value.empty()) {
        error = Say({"--include needs a pattern such as '*.cbl'", "--include には '*.cbl' のようなパターンを指定してください"});
        return false;
    }
    options.includeGlobs.push_back(value);
    return true;
}

bool ApplyExclude(CheckOptions& options, const std::string& value, std::string& error) {
    if (value.empty()) {
        error = Say({"--exclude needs a pattern such as 'old' or '*.bak'",
                     "--exclude には 'old' や '*.bak' のようなパターンを指定してください"});
        return false;
    }
    options.excludeGlobs.push_back(value);
    return true;
}

bool ApplyIgnore(CheckOptions& options, const std::string& value, std::string& error) {
    if (value.empty()) {
        error = Say({"--ignore needs a pattern such as 'DFH*'", "--ignore には 'DFH*' のようなパターンを指定してください"});
        return false;
    }
    options.ignoredNames.push_back(value);
    return true;
}

bool ApplyEncoding(CheckOptions& options, const std::string& value, std::string& error) {
    // The accepted names are ParseTextEncoding's to decide; the message below and the row in
    // BuildRows spell them out by hand, so a new encoding has to be added in those places too.
    if (!ParseTextEncoding(value, options.encoding)) {
        error = Fill({"--encoding takes auto, shift_jis, utf-8, utf-16le or utf-16be, not '{1}'",
                      "--encoding には auto、shift_jis、utf-8、utf-16le、utf-16be のどれかを指定してください ('{1}' は"
                      "使えません)"},
                     {ShownValue(value)});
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
    // Keeps a language the user chose apart from the one the options start with, which the value
    // alone could not tell.
    options.languageGiven = true;
    return true;
}

// kPlatform stands for no choice made yet. From there either option may set the source once; the
// other one is then refused, whichever came first. --defaults twice is harmless and accepted, but
// a second --settings is refused, as it would silently replace the first file. A refusal leaves
// the options unchanged.
bool SetSettingsSource(CheckOptions& options, SettingsSource source, std::string& error) {
    if (options.settingsSource != SettingsSource::kPlatform && options.settingsSource != source) {
        error = Say({"--settings and --defaults cannot be combined: choose one source of settings",
                     "--settings と --defaults は一緒に使えません。設定の出どころをどちらか一つにしてください"});
        return false;
    }
    if (options.settingsSource == SettingsSource::kFile && source == SettingsSource::kFile) {
        error = Say({"--settings is given twice: one file holds the settings",
                     "--settings が 2 回指定されています。設定は 1 つのファイルから読みます"});
        return false;
    }
    options.settingsSource = source;
    return true;
}

bool ApplySettings(CheckOptions& options, const std::string& value, std::string& error) {
    if (value.empty()) {
        error = Say({"--settings needs a .reg file", "--settings には .reg ファイルを指定してください"});
        return false;
    }
    // The source is claimed before the file name is stored, so a refused second --settings does
    // not overwrite the first name.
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
    // Kept in the order given, so that whoever applies them can let a later entry for the same
    // name follow an earlier one.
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
        // The limit is tested before the next digit is added, so a long row of digits stops the
        // loop soon after passing kMaxJobs instead of overflowing the int. Setting jobs to 0 sends
        // bad input to the range check below: "8x" reads 8, meets the x, becomes 0 and is refused.
        // An empty value stays at 0 and is refused as well, while "007" is taken as 7.
        if (c < '0' || c > '9' || jobs > kMaxJobs) {
            jobs = 0;
            break;
        }
        jobs = jobs * 10 + (c - '0');
    }
    if (jobs < 1 || jobs > kMaxJobs) {
        error = Fill({"--jobs takes a number of threads from 1 to {1}, not '{2}'",
                      "--jobs にはスレッドの数を 1 から {1} までで指定してください ('{2}' は使えません)"},
                     {std::to_string(kMaxJobs), ShownValue(value)});
        return false;
    }
    options.jobs = jobs;
    return true;
}

// The order of the rows is the order --help shows them in. Each row carries both languages, and
// AppendHelp chooses between them only when it prints, so the table does not depend on the message
// language at the time it is built. A row with an empty argument text is a switch: Parse reads
// that as taking no value. Line breaks in a help text are bare, because AppendHelp adds the
// indent.
std::vector<OptionRow> BuildRows() {
    const std::string directories = "Pass1..Pass" + std::to_string(kDirectoryCount);
    const std::string extensions = "Ftype1..Ftype" + std::to_string(kExtensionCount);
    const std::string settingCount = std::to_string(kSettingCount);
    std::vector<OptionRow> rows = {
        {"--format", nullptr, "FORM",
         FormatWords(", ") + ":\nFILE(LINE): (msvc, the default), FILE:LINE:COLUMN: (gnu),\n"
         "tab-separated (tsv), JSON Lines (json),\n"
         "SARIF 2.1.0 (sarif), GitHub Actions annotations (github), and\n"
         "with --used-by the graph of its chains for Graphviz (dot); all\n"
         "but tsv and json list only the problems (--found: all references)",
         FormatWords("、") + ":\nFILE(LINE):（msvc、既定）、FILE:LINE:COLUMN:（gnu）、\n"
         "タブ区切り（tsv）、JSON Lines（json）、SARIF 2.1.0（sarif）、\n"
         "GitHub Actions の注釈（github）、--used-by のときは\n"
         "そのつながりの Graphviz 用のグラフ（dot）。tsv と json 以外は\n"
         "問題だけを出します（--found: すべての参照）",
         ApplyFormat},
        {"--found", nullptr, "", "also list the found references, as notes (msvc, gnu, sarif, github)",
         "見つかった参照も注記として出す（msvc、gnu、sarif、github）", ApplyFound},
        {"--used-by", nullptr, "FILE",
         "the lines that open FILE, directly or through other files, each\nwith its shortest chain (repeatable)",
         "FILE を直接またはほかのファイルを通して開く行を、\nいちばん短いつながりとともに出す（何度でも指定可）", ApplyUsedBy},
        {"--unused", nullptr, "DIR", "the files under DIR that no checked line opens (repeatable)",
         "DIR の下のファイルのうち、確かめたどの行も開かないもの\n（何度でも指定可）", ApplyUnused},
        {"--disable", nullptr, "ID",
         "neither report nor count the problems of this id (repeatable):\n" + Wrapped(ProblemIds(", ")),
         "この ID の問題を出さず、数えもしない（何度でも指定可）:\n" + Wrapped(ProblemIds(", ")), ApplyDisable},
        {"--header", nullptr, "", "a first line with the column names (tsv)", "1 行目に列の名前を出す（tsv）",
         ApplyHeader},
        {"--trail", nullptr, "", "every candidate tried, as the command's status texts (msvc, gnu)",
         "試した候補をすべて、コマンドのステータスバーの表示で出す\n（msvc、gnu）", ApplyTrail},
        {"--no-warnings", nullptr, "", "leave out the lines on which the rule surprises a COBOL programmer",
         "規則が COBOL プログラマーの思いと違う働きをする行（警告）を\n出さない", ApplyNoWarnings},
        {"--strict", nullptr, "", "warnings and skipped files count as problems for the exit status",
         "警告と飛ばしたファイルも、終了コードでは問題として数える", ApplyStrict},
        {"--only", nullptr, "KINDS",
         "comma list of " + KindWords(false) + ", or all\n(default " + KindWords(true) + "): drive, a :\\ the command takes\n"
         "(from byte 4 on); copy, cb, call, include, the keyword it takes;\n"
         "word, no keyword taken: a name alone, or a :\\ in bytes 1 to 3",
         KindWords(false) + " をコンマで区切るか all\n（既定 " + KindWords(true) +
             "）: drive はコマンドが取る :\\\n（4 バイト目から）、copy、cb、call、include はコマンドが\n"
             "取るキーワード、word はキーワードを取らない行：名前だけか、\n"
             "1〜3 バイト目の :\\",
         ApplyOnly},
        {"--keep-noise", nullptr, "",
         "also check the lines left out as noise: a keyword in a comment,\n"
         "a literal or pseudo-text, or at the end of a longer word (IO-PCB)",
         "ノイズとして外した行も確かめる：注記行、文字定数や疑似テキスト\n"
         "の中、長い語の末尾（IO-PCB）のキーワード",
         ApplyKeepNoise},
        {"--include", nullptr, "GLOB",
         "in folders, read the files whose names match (repeatable);\n"
         "default: the settings' extensions and .cbl, .cob, .cpy",
         "フォルダーの中では、名前が合うファイルを読む（何度でも指定可）。\n"
         "既定：設定の拡張子と .cbl、.cob、.cpy",
         ApplyInclude},
        {"--exclude", nullptr, "GLOB",
         "in folders, neither read nor walk the files and folders whose\n"
         "names match (repeatable); a PATH given is always read",
         "フォルダーの中では、名前が合うファイルを読まず、フォルダーに\n"
         "入らない（何度でも指定可）。指定した PATH は必ず読む",
         ApplyExclude},
        {"--ignore", nullptr, "NAME-GLOB",
         "a missing or unknown reference to a name that matches is\n"
         "counted as ignored, not as a problem (repeatable): the\n"
         "copybooks outside the tree, such as DFH*, CMQ*, SQLCA",
         "名前が合う参照は、見つからなくても決まらなくても問題ではなく\n"
         "「無視」として数える（何度でも指定可）：DFH*、CMQ*、SQLCA\n"
         "のような、ソースの外にあるコピー句に",
         ApplyIgnore},
        {"--encoding", nullptr, "auto|shift_jis|utf-8|utf-16le|utf-16be", "the files' encoding (default auto)",
         "ファイルの文字コード（既定 auto）", ApplyEncoding},
    };
    // The platform's own options go in here, ahead of the settings rows, so that --help lists them
    // in this place.
    for (OptionRow& row : PlatformRows()) rows.push_back(std::move(row));
    // The --help and --version rows have no apply function; their outcome is other than kRun,
    // which makes Parse return before it would call one.
    const std::vector<OptionRow> settingsAndRun = {
        {"--settings", nullptr, "FILE.reg",
         "the settings of a registry export file, not " + std::string(kPlatformSettings.english),
         std::string(kPlatformSettings.japanese) + "の代わりに、レジストリのエクスポート ファイルの設定を使う",
         ApplySettings},
        {"--defaults", nullptr, "", "the built-in settings", "組み込みの既定の設定を使う", ApplyDefaults},
        {"--setting", nullptr, "NAME=VALUE",
         "one entry (" + directories + ", " + extensions + "), after the others;\nin memory only (repeatable)",
         "1 項目（" + directories + "、" + extensions + "）を、ほかの設定の後に\n当てはめる。メモリの中だけ（何度でも指定可）",
         ApplySetting},
        {"--print-settings", nullptr, "", "print the " + settingCount + " entries the run would use, and exit",
         "実行で使う " + settingCount + " 項目を表示して終わる", ApplyPrintSettings},
        {"--jobs", nullptr, "N",
         "check files on N threads, 1 to " + std::to_string(kMaxJobs) + "\n(default: the processors, at most " +
             std::to_string(kDefaultMaxJobs) + "); the output is the same",
         "N 個のスレッドでファイルを確かめる（1〜" + std::to_string(kMaxJobs) + "。既定はプロセッサーの\n数で、最大 " +
             std::to_string(kDefaultMaxJobs) + "）。出力は同じです",
         ApplyJobs},
        {"--lang", nullptr, "ja|en", "the messages' language (default: the system's)",
         "メッセージの言語（既定：システムの言語）", ApplyLanguage},
        {"--help", "-h", "", "this text, and exit", "この説明を表示して終わる", nullptr, ParseOutcome::kHelp},
        {"--version", nullptr, "", "the version, and exit", "版を表示して終わる", nullptr, ParseOutcome::kVersion},
    };
    rows.insert(rows.end(), settingsAndRun.begin(), settingsAndRun.end());
    return rows;
}

// Names match whole, with no abbreviations: --form does not find --format. The pointer stays valid
// until the program ends, since the rows live in OptionRows' static table.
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
    // "--format FORM" has 13 characters, 15 with the indent, so 16 blanks bring the text to column
    // 31. The --encoding label has 49, 51 with the indent, so its text follows after three blanks,
    // at column 54, and only its further lines start at column 31.
    usage.append(used + kHelpMinimumGap <= kHelpColumn ? kHelpColumn - used : kHelpMinimumGap, ' ');
    for (const char c : MessageLanguage() == Language::kJapanese ? row.helpJapanese : row.help) {
        usage += c;
        if (c == '\n') usage.append(kHelpColumn, ' ');
    }
    usage += '\n';
}

// Stops at the first error, with out holding whatever the earlier arguments had set. Paths and
// options may be mixed in any order until "--", after which an argument is a path even if it
// starts with a dash.
ParseOutcome Parse(const std::vector<std::string>& arguments, CheckOptions& out, std::string& error,
                   std::size_t& errorArgument) {
    // A CheckOptions used before is cleared first, so nothing from an earlier parse carries over.
    out = CheckOptions();
    errorArgument = kNoArgument;
    out.kinds = DefaultKinds();
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Set before anything can fail, and not moved when a value is taken from the next
        // argument: an error about a value points to its option.
        errorArgument = i;
        // An empty argument and a lone "-" are too short for an option and count as paths.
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
        // Only the first '=' separates, so --setting=NAME=VALUE keeps NAME=VALUE whole as the
        // value. Without an '=' the position is npos, and substr returns the entire argument as
        // the name.
        const std::string name = argument.substr(0, equals);
        const OptionRow* row = FindRow(name);
        if (!row) {
            // An option that belongs to the other platform gets its own explanation instead of
            // being called unknown.
            if (const Phrase* why = OtherPlatformOption(name)) {
                error = Fill(*why, {name});
            } else {
                error = Fill({"unknown option '{1}' (kardo-check --help lists them)",
                              "'{1}' というオプションはありません（kardo-check --help に一覧があります）"},
                             {ShownValue(argument)});
            }
            return ParseOutcome::kError;
        }
        std::string value;
        if (equals != std::string::npos) {
            // The '=' itself is what counts, so --found= is refused too, although nothing follows
            // it.
            if (row->argument.empty()) {
                error = Fill({"{1} takes no value", "{1} は値をとりません"}, {name});
                return ParseOutcome::kError;
            }
            value = argument.substr(equals + 1);
        } else if (!row->argument.empty()) {
            if (i + 1 >= arguments.size()) {
                error = Fill({"{1} needs a value", "{1} には値を指定してください"}, {name});
                return ParseOutcome::kError;
            }
            // The next argument is the value whatever it looks like: in "--only --strict" the
            // second word is the kind list and not an option, and a "--" here does not end the
            // options.
            value = arguments[++i];
        }
        // Must stay ahead of the apply call, as these rows have none. --help therefore wins over
        // mistakes in later arguments and over the checks after the loop, but not over an error in
        // an earlier argument, which has already returned.
        if (row->ends != ParseOutcome::kRun) return row->ends;
        if (!row->apply(out, value, error)) return ParseOutcome::kError;
    }
    // What follows concerns the options together, so no single argument is to blame. Checking
    // after the loop also makes the result independent of the order the options were given in.
    errorArgument = kNoArgument;
    // --print-settings exits after showing the entries, so it is the one request that needs no
    // path.
    if (out.paths.empty() && !out.printSettings) {
        error = Say({"no PATH to check (kardo-check --help)", "確かめる PATH がありません（kardo-check --help）"});
        return ParseOutcome::kError;
    }
    const bool answersUses = !out.usedBy.empty() || !out.unusedDirs.empty();
    if (answersUses && (out.format == OutputFormat::kSarif || out.format == OutputFormat::kGithub)) {
        error = Say({"--used-by and --unused answer in msvc, gnu, tsv, json or dot",
                     "--used-by と --unused の答えは msvc、gnu、tsv、json、dot のどれかの形で出します"});
        return ParseOutcome::kError;
    }
    // Both conditions are needed: dot without --used-by has no graph to draw, and dot with
    // --used-by and --unused together would have to answer something that is no graph.
    if (out.format == OutputFormat::kDot && (out.usedBy.empty() || !out.unusedDirs.empty())) {
        error = Say({"--format dot draws the graph of --used-by, and of nothing else",
                     "--format dot が描くのは --used-by のグラフだけです"});
        return ParseOutcome::kError;
    }
    return ParseOutcome::kRun;
}

}  // namespace

// Built at the first call and kept until the program ends; C++ makes that first call happen once
// even if several threads arrive together. FindRow hands out pointers into this vector, so it must
// not change afterwards.
const std::vector<OptionRow>& OptionRows() {
    static const std::vector<OptionRow> rows = BuildRows();
    return rows;
}

std::string ShownValue(const std::string& value) { return CutUtf8(value, kShownValueBytes); }

// AppendHelp asks for the message language as it prints, so the language has to be settled before
// this is called.
std::string CheckUsage() {
    std::string usage(Say(kUsageHead));
    for (const OptionRow& row : OptionRows()) AppendHelp(row, usage);
    // Shifting by 20 bits divides by 1,048,576 and rounds down: a limit of 67,108,864 bytes would
    // show as 64.
    usage += Fill(kUsageSkipped, {std::to_string(kMaxFileBytes >> 20)});
    usage += Say(kUsageTail);
    return usage;
}

ParseOutcome ParseCheckOptions(const std::vector<std::string>& arguments, CheckOptions& out, std::string& error,
                               std::size_t& errorArgument) {
    const ParseOutcome outcome = Parse(arguments, out, error, errorArgument);
    // The reasons of the layers below may repeat the user's bytes too
    // (--only's unknown word): the whole line is cut and escaped.
    if (outcome == ParseOutcome::kError) {
        std::string shown;
        // Cut first and escaped second: the other way round, the cut could fall inside an escape.
        // The limit thus counts the raw bytes, and the escaped line can be longer.
        AppendDisplayUtf8(CutUtf8(error, kErrorBytes), shown);
        error = std::move(shown);
    }
    return outcome;
}

// For callers that do not need to know which argument the error belongs to.
ParseOutcome ParseCheckOptions(const std::vector<std::string>& arguments, CheckOptions& out, std::string& error) {
    std::size_t errorArgument = kNoArgument;
    return ParseCheckOptions(arguments, out, error, errorArgument);
}

// Looks for --lang alone, without parsing the rest, so the language can be known before Parse
// words its first error. The scan goes on after a match, so a later valid --lang replaces an
// earlier one, and a bad value does not undo a match. It stops at "--", as Parse does for options.
bool FindLanguageOption(const std::vector<std::string>& arguments, Language& language) {
    constexpr std::string_view kName = "--lang";
    bool found = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") break;
        std::string_view value;
        // A --lang at the very end has no value; it falls through to the continue below, and Parse
        // reports it.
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

// Takes the bare name, without "=VALUE". An unknown name gives false, the same answer as a switch.
bool OptionTakesAValue(std::string_view name) {
    const OptionRow* row = FindRow(std::string(name));
    return row != nullptr && !row->argument.empty();
}

}  // namespace kardo_check

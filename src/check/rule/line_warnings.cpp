#include "check/rule/line_warnings.h"

#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "check/text/ascii_case.h"
#include "check/text/cp932_table.h"
#include "check/text/display_text.h"
#include "check/text/language.h"
#include "core/candidate.h"
#include "core/reference.h"
#include "check/rule/cobol_line.h"

namespace kardo_check {
namespace {

constexpr char kApostrophe = '\'';
constexpr char kRunOnMark = '>';

constexpr std::string_view kCopyWord = "COPY";
constexpr std::string_view kCallWord = "CALL";

bool StartsKeywordWord(std::string_view line, std::size_t at) {
    const std::string_view rest = line.substr(at);
    return EqualIgnoringAsciiCase(rest.substr(0, kCopyWord.size()), kCopyWord) ||
           EqualIgnoringAsciiCase(rest.substr(0, kCallWord.size()), kCallWord);
}

#if defined(__SSE2__)
constexpr std::size_t kBlockBytes = 16;

// One bit per index at + i (i < 16) where C is followed by O or A, in any
// case; reads text[at] to text[at + 16]. The case bit set turns a capital
// into its small letter and no other byte into one.
unsigned CoOrCaInBlock(const char* text, std::size_t at) {
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i here = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)), caseBit);
    const __m128i next = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + 1)), caseBit);
    const __m128i secondByte = _mm_or_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8(kCopyWord[1] | 0x20)),
                                            _mm_cmpeq_epi8(next, _mm_set1_epi8(kCallWord[1] | 0x20)));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8(kCopyWord[0] | 0x20)), secondByte)));
}
#endif

// Whether COPY or CALL stands somewhere in the line in any case: on any
// other line FindKeywordWords finds nothing.
bool MayHoldKeywordWord(std::string_view line) {
    static_assert(kCopyWord[0] == 'C' && kCallWord[0] == 'C', "both words start with the same byte");
    std::size_t at = 0;
#if defined(__SSE2__)
    for (; at + kBlockBytes < line.size(); at += kBlockBytes) {
        for (unsigned starts = CoOrCaInBlock(line.data(), at); starts != 0; starts &= starts - 1) {
            if (StartsKeywordWord(line, at + static_cast<std::size_t>(__builtin_ctz(starts)))) return true;
        }
    }
    // The rest as one last block that ends with the line and overlaps the
    // ones before; the last index cannot start a word of four bytes.
    if (at < line.size() && line.size() > kBlockBytes) {
        const std::size_t o = line.size() - kBlockBytes - 1;
        const unsigned fresh = ~0u << (at - o);
        for (unsigned starts = CoOrCaInBlock(line.data(), o) & fresh; starts != 0; starts &= starts - 1) {
            if (StartsKeywordWord(line, o + static_cast<std::size_t>(__builtin_ctz(starts)))) return true;
        }
        return false;
    }
#endif
    for (; at < line.size(); ++at) {
        if (AsciiUpper(line[at]) == kCopyWord[0] && StartsKeywordWord(line, at)) return true;
    }
    return false;
}

// Where a keyword stands as a COBOL word, written in any case.
struct KeywordWords {
    std::size_t firstCopy = std::string_view::npos;
    int copyCount = 0;
    std::size_t firstCall = std::string_view::npos;
};

// The words outside literals, pseudo-text and a floating comment; a double
// byte character is one span, so that its trail byte is never a letter.
KeywordWords FindKeywordWords(std::string_view line) {
    KeywordWords words;
    LineSpans spans(line);
    LineSpan span;
    while (spans.Next(span)) {
        if (span.kind == SpanKind::kFloatingComment) break;
        if (span.kind != SpanKind::kWord) continue;
        const std::string_view word = line.substr(span.start, span.end - span.start);
        if (EqualIgnoringAsciiCase(word, kCopyWord)) {
            if (words.copyCount++ == 0) words.firstCopy = span.start;
        } else if (EqualIgnoringAsciiCase(word, kCallWord) && words.firstCall == std::string_view::npos) {
            words.firstCall = span.start;
        }
    }
    return words;
}

// Code page 932 bytes in a message, as every line of output shows them.
std::string Shown(std::string_view cp932) {
    std::string shown;
    AppendDisplayCp932(cp932, shown);
    return shown;
}

// A name or a keyword in a message: in double quotes, which a name the rule
// cuts never holds, so that apostrophes in it show once.
std::string Quoted(std::string_view cp932) { return "\"" + Shown(cp932) + "\""; }

// The extensions a folder's walk reads besides the settings' ones.
constexpr std::string_view kWalkExtensions[] = {".cbl", ".cob", ".cpy"};

class Warner {
public:
    Warner(const char* line, const WarningContext& context, bool keywordHeld, std::vector<LineWarning>& out)
        : line_(line, strnlen(line, kLineCapacity - 1)), context_(context), keywordHeld_(keywordHeld), out_(out) {}

    void Run() {
        // Most lines hold neither a keyword of the rule nor COPY or CALL in
        // any case: nothing below can warn about them.
        if (!MayWarn(line_, keywordHeld_)) return;
        if (IsCommentLine(line_)) return;
        const KeywordWords words = FindKeywordWords(line_);
        if (Wants(ReferenceKind::kCopy)) {
            KeywordWord(words.firstCopy, kCopyWord);
            if (words.copyCount > 1) {
                Add(WarningKind::kSecondCopy, [&](Language language) {
                    return Fill({"the command follows only the first COPY statement of a line and takes {1}: put "
                                 "each COPY statement on a line of its own",
                                 "コマンドは行の最初の COPY 文だけをたどり、{1} を名前として取ります。COPY 文は 1 "
                                 "行に 1 つずつ書いてください"},
                                language, {Quoted(Name())});
                });
            }
        }
        if (Wants(ReferenceKind::kCall)) KeywordWord(words.firstCall, kCallWord);
        if (!keywordHeld_ || Taken() == kNoKeywordTaken || !Wants(KindOfKeyword(Taken()))) {
            return;
        }
        QuotedName();
        ForeignExtension();
        HiddenByExtension();
    }

private:
    bool Wants(ReferenceKind kind) const { return HasKind(context_.kinds, kind); }

    // text(language): the message in that language; a run in Japanese also
    // keeps the English one, which JSON shows.
    template <typename Text>
    void Add(WarningKind kind, Text text) {
        LineWarning warning{kind, text(MessageLanguage())};
        if (MessageLanguage() != Language::kEnglish) warning.english = text(Language::kEnglish);
        out_.push_back(std::move(warning));
    }

    // The first time the keyword stands as a word: in capitals and followed
    // by a blank, or the rule does not see it there.
    void KeywordWord(std::size_t at, std::string_view keyword) {
        if (at == std::string_view::npos) return;
        const std::string_view written = line_.substr(at, keyword.size());
        const std::string upper(keyword);
        if (written != keyword) {
            Add(WarningKind::kKeywordCase, [&](Language language) {
                return Fill({"the command looks for {1} in capitals, not {2}, and takes {3} as the name: write {4} in "
                             "capitals",
                             "コマンドは {2} ではなく大文字の {1} を探すので、{3} を名前として取ります。{4} は大文字で"
                             "書いてください"},
                            language, {Quoted(upper + " "), Quoted(written), Quoted(Name()), upper});
            });
        } else if (at + keyword.size() < line_.size() && line_[at + keyword.size()] == '\t') {
            Add(WarningKind::kTabAfterKeyword, [&](Language language) {
                return Fill({"the command looks for {1} with a blank, not a tab, and takes {2} as the name: write a "
                             "blank after {3}",
                             "コマンドはタブではなく空白の付いた {1} を探すので、{2} を名前として取ります。{3} の後ろ"
                             "には空白を書いてください"},
                            language, {Quoted(upper + " "), Quoted(Name()), upper});
            });
        }
    }

    void QuotedName() {
        if (Name()[0] != kApostrophe) return;
        const std::string name = Quoted(Name());
        if (KindOfKeyword(Taken()) == ReferenceKind::kCall) {
            // Without quotes CALL would call through a data item: the COBOL is
            // right as it is, only the command cannot follow it.
            Add(WarningKind::kQuotedName, [&](Language language) {
                return Fill({"the command keeps the apostrophes in the name and looks for a file named {1}, so it "
                             "does not open the program this line calls: keep the CALL as it is and open the "
                             "program by its own name",
                             "コマンドはアポストロフィーを名前に残したまま {1} という名前のファイルを探すので、この行"
                             "が呼び出すプログラムは開きません。CALL はそのままにして、プログラムはその名前で開いて"
                             "ください"},
                            language, {name});
            });
            return;
        }
        Add(WarningKind::kQuotedName, [&](Language language) {
            return Fill({"the command keeps the apostrophes in the name and looks for a file named {1}: write the "
                         "name in double quotes or without quotes",
                         "コマンドはアポストロフィーを名前に残したまま {1} という名前のファイルを探します。名前は二重"
                         "引用符で囲むか、引用符を付けずに書いてください"},
                        language, {name});
        });
    }

    // A name the rule cuts at its full stop, written with an extension the
    // settings lack, when the name as written is a file in a search folder.
    void ForeignExtension() {
        const std::string_view extension = WrittenExtension();
        if (extension.empty()) return;
        const std::size_t start = static_cast<std::size_t>(extension.data() - line_.data()) - std::strlen(Name());
        const std::size_t end = start + std::strlen(Name()) + extension.size();
        std::string extensions;
        for (int j = 1; j <= kExtensionCount; ++j) {
            const char* known = context_.settings->Extension(j);
            if (known[0] == '\0') continue;
            if (EqualIgnoringAsciiCase(extension, known)) return;
            extensions += std::string(extensions.empty() ? "" : " ") + Shown(known);
        }
        const std::string written(line_.substr(start, end - start));
        char candidate[kCandidateCapacity];
        for (int k = 1; k <= kDirectoryCount; ++k) {
            const char* directory = context_.settings->Directory(k);
            if (directory[0] == '\0') continue;
            BuildCandidate(candidate, directory, written.c_str(), "");
            if (context_.existence->Resolve(*context_.documentFolder, candidate).existence != Existence::kExists) continue;
            writtenExtension_ = std::string(extension);
            const Advised advised = Advise(extension, candidate);
            const std::string quotedWritten = Quoted(written);
            const std::string quotedName = Quoted(Name());
            const std::string shownCandidate = Shown(candidate);
            Add(WarningKind::kForeignExtension, [&](Language language) {
                return Fill(ForeignExtensionSentence(), language,
                            {quotedWritten, quotedName, extensions, shownCandidate, advised.Text(language),
                             context_.found != nullptr ? Shown(context_.found->candidate) : std::string()});
            });
            return;
        }
    }

    // The foreign-extension warning with what the command opens instead:
    // {1} the name as written, {2} the name cut, {3} the settings'
    // extensions, {4} the file meant, {5} the advice, {6} the file opened.
    Phrase ForeignExtensionSentence() const {
        if (context_.found == nullptr || context_.found->outcome == Existence::kMissing) {
            return {"the command cuts {1} at the full stop and looks for {2} with the settings' extensions ({3}), so "
                    "it opens nothing rather than {4}: {5}",
                    "コマンドは {1} をピリオドで切り、{2} に設定の拡張子（{3}）を付けて探すので、{4} は開かず、何も"
                    "開きません。{5}"};
        }
        if (context_.found->outcome == Existence::kUnknown) {
            return {"the command cuts {1} at the full stop and looks for {2} with the settings' extensions ({3}), so "
                    "it may open another file rather than {4}: {5}",
                    "コマンドは {1} をピリオドで切り、{2} に設定の拡張子（{3}）を付けて探すので、{4} ではなく別の"
                    "ファイルを開くことがあります。{5}"};
        }
        return {"the command cuts {1} at the full stop and looks for {2} with the settings' extensions ({3}), so it "
                "opens {6} rather than {4}: {5}",
                "コマンドは {1} をピリオドで切り、{2} に設定の拡張子（{3}）を付けて探すので、{4} ではなく {6} を"
                "開きます。{5}"};
    }

    // The extension written behind the name the rule cuts at its full stop
    // (".CPY" of COPY "X.CPY"), a view into the line; empty when none.
    std::string_view WrittenExtension() {
        const std::size_t nameLength = std::strlen(Name());
        if (nameLength == 0 || Name()[0] == kRunOnMark) return {};
        const std::size_t start = line_.find(std::string_view(Name(), nameLength));
        if (start == std::string_view::npos) return {};
        const std::size_t dot = start + nameLength;
        std::size_t end = dot + 1;
        while (end < line_.size() && line_[end] != ' ' && line_[end] != '"' && line_[end] != '.' && line_[end] != '\t') ++end;
        if (dot >= line_.size() || line_[dot] != '.' || end == dot + 1) return {};
        return line_.substr(dot, end - dot);
    }

    // The file found hides another of the same name beside it, whose
    // extension comes later in the settings' order or is only the walk's;
    // unless the line writes the found one's extension, so meant that file.
    void HiddenByExtension() {
        if (context_.found == nullptr || context_.found->outcome != Existence::kExists) return;
        const SearchSettingsBlock& settings = *context_.settings;
        const char* directory = settings.Directory(context_.found->directory);
        const char* winner = settings.Extension(context_.found->extension);
        if (EqualIgnoringAsciiCase(WrittenExtension(), winner)) return;
        // Those the settings try later, then those only the walk reads.
        std::vector<std::string> later;
        for (int j = context_.found->extension + 1; j <= kExtensionCount; ++j) {
            if (settings.Extension(j)[0] != '\0') later.emplace_back(settings.Extension(j));
        }
        const std::size_t inSettings = later.size();
        for (const std::string_view extension : kWalkExtensions) {
            bool known = false;
            for (int j = 1; j <= kExtensionCount; ++j) known |= EqualIgnoringAsciiCase(settings.Extension(j), extension);
            if (!known) later.emplace_back(extension);
        }
        char candidate[kCandidateCapacity];
        for (std::size_t i = 0; i < later.size(); ++i) {
            const std::string& extension = later[i];
            // The foreign-extension warning speaks of the one written.
            if (EqualIgnoringAsciiCase(extension, winner) || EqualIgnoringAsciiCase(extension, writtenExtension_)) continue;
            BuildCandidate(candidate, directory, Name(), extension.c_str());
            if (context_.existence->Resolve(*context_.documentFolder, candidate).existence != Existence::kExists) continue;
            const Advised advised = Advise(extension, candidate);
            const std::string opened = Shown(context_.found->candidate);
            const std::string hidden = Shown(candidate);
            const std::string shownWinner = Shown(winner);
            const std::string shownExtension = Shown(extension);
            const bool inTheSettings = i < inSettings;
            Add(WarningKind::kHiddenByExtension, [&](Language language) {
                if (inTheSettings) {
                    return Fill({"the command opens {1} and never {2} beside it, since {3} comes before {4} in the "
                                 "settings' extensions: {5}",
                                 "設定の拡張子で {3} が {4} より前にあるので、コマンドは {1} を開き、隣の {2} は決し"
                                 "て開きません。{5}"},
                                language, {opened, hidden, shownWinner, shownExtension, advised.Text(language)});
                }
                return Fill({"the command opens {1} and never {2} beside it, since {3} is not among the settings' "
                             "extensions: {4}",
                             "{3} は設定の拡張子にないので、コマンドは {1} を開き、隣の {2} は決して開きません。{4}"},
                            language, {opened, hidden, shownExtension, advised.Text(language)});
            });
            return;
        }
    }

    // The change of the settings that makes the walk open candidate, found
    // by running the rule with it once, then said in either language.
    struct Advised {
        ExtensionChange change;
        std::string_view extension;
        std::size_t others;
        std::string Text(Language language) const { return AdviceText(change, extension, others, language); }
    };

    Advised Advise(std::string_view extension, const char* candidate) {
        const ExtensionChange change = AdviseExtension(*context_.settings, extension, Name(), candidate,
                                                       *context_.documentFolder, *context_.existence);
        const std::size_t others =
            change.opens && context_.others != nullptr ? context_.others->CountChanged(change.changed, context_.line) : 0;
        return {change, extension, others};
    }

    std::string_view line_;
    const WarningContext& context_;
    bool keywordHeld_;
    std::vector<LineWarning>& out_;
    std::string writtenExtension_;
    // The keyword and the name the rule takes: as the rule cut them for
    // the line, else cut only when a warning needs them.
    int Taken() {
        if (context_.cut != nullptr) return context_.cut->taken;
        Cut();
        return taken_;
    }
    const char* Name() {
        if (context_.cut != nullptr) return context_.cut->name;
        Cut();
        return nameBuffer_;
    }
    void Cut() {
        if (cut_) return;
        ExtractReference(line_.data(), nameBuffer_, taken_);
        cut_ = true;
    }

    char nameBuffer_[kNameCapacity];
    int taken_ = kNoKeywordTaken;
    bool cut_ = false;
};

}  // namespace

const char* WarningWord(WarningKind kind) {
    switch (kind) {
        case WarningKind::kKeywordCase: return "keyword-case";
        case WarningKind::kQuotedName: return "quoted-name";
        case WarningKind::kTabAfterKeyword: return "tab-after-keyword";
        case WarningKind::kSecondCopy: return "second-copy";
        case WarningKind::kForeignExtension: return "foreign-extension";
        case WarningKind::kHiddenByExtension: return "hidden-by-extension";
    }
    return "keyword-case";
}

const std::string& EnglishMessage(const LineWarning& warning) {
    return warning.english.empty() ? warning.message : warning.english;
}

bool MayWarn(std::string_view lineCp932, bool keywordHeld) { return keywordHeld || MayHoldKeywordWord(lineCp932); }

void AddLineWarnings(const char* lineCp932, const WarningContext& context, bool keywordHeld,
                     std::vector<LineWarning>& out) {
    Warner(lineCp932, context, keywordHeld, out).Run();
}

}  // namespace kardo_check

#include "check/rule/line_warnings.h"

#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "check/text/ascii_case.h"
#include "check/text/cp932_table.h"
#include "check/text/display_text.h"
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
                Add(WarningKind::kSecondCopy, "the command follows only the first COPY statement of a line and takes " +
                                                  Quoted(Name()) + ": put each COPY statement on a line of its own");
            }
        }
        if (Wants(ReferenceKind::kCall)) KeywordWord(words.firstCall, kCallWord);
        if (!keywordHeld_ || TakenKeywordIndex(line_.data()) == kNoKeywordTaken ||
            !Wants(KindOfLine(line_.data()))) {
            return;
        }
        QuotedName();
        ForeignExtension();
        HiddenByExtension();
    }

private:
    bool Wants(ReferenceKind kind) const { return HasKind(context_.kinds, kind); }

    void Add(WarningKind kind, std::string message) { out_.push_back({kind, std::move(message)}); }

    // The first time the keyword stands as a word: in capitals and followed
    // by a blank, or the rule does not see it there.
    void KeywordWord(std::size_t at, std::string_view keyword) {
        if (at == std::string_view::npos) return;
        const std::string_view written = line_.substr(at, keyword.size());
        const std::string upper(keyword);
        if (written != keyword) {
            Add(WarningKind::kKeywordCase, "the command looks for " + Quoted(upper + " ") + " in capitals, not " +
                                               Quoted(written) + ", and takes " + Quoted(Name()) +
                                               " as the name: write " + upper + " in capitals");
        } else if (at + keyword.size() < line_.size() && line_[at + keyword.size()] == '\t') {
            Add(WarningKind::kTabAfterKeyword, "the command looks for " + Quoted(upper + " ") +
                                                   " with a blank, not a tab, and takes " + Quoted(Name()) +
                                                   " as the name: write a blank after " + upper);
        }
    }

    void QuotedName() {
        if (Name()[0] != kApostrophe) return;
        const std::string said =
            "the command keeps the apostrophes in the name and looks for a file named " + Quoted(Name());
        if (KindOfLine(line_.data()) == ReferenceKind::kCall) {
            // Without quotes CALL would call through a data item: the COBOL is
            // right as it is, only the command cannot follow it.
            Add(WarningKind::kQuotedName, said + ", so it does not open the program this line calls: keep the "
                                                 "CALL as it is and open the program by its own name");
            return;
        }
        Add(WarningKind::kQuotedName, said + ": write the name in double quotes or without quotes");
    }

    // A name the rule cuts at its full stop, written with an extension the
    // settings lack, when the name as written is a file in a search folder.
    void ForeignExtension() {
        const std::string_view extension = WrittenExtension();
        if (extension.empty()) return;
        const std::size_t start = static_cast<std::size_t>(extension.data() - line_.data()) - std::strlen(name_);
        const std::size_t end = start + std::strlen(name_) + extension.size();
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
            Add(WarningKind::kForeignExtension,
                "the command cuts " + Quoted(written) + " at the full stop and looks for " + Quoted(Name()) +
                    " with the settings' extensions (" + extensions + "), so it " + WhatItOpens() + " rather than " +
                    Shown(candidate) + ": " + Advice(extension, candidate));
            return;
        }
    }

    std::string WhatItOpens() const {
        if (context_.found == nullptr || context_.found->outcome == Existence::kMissing) return "opens nothing";
        if (context_.found->outcome == Existence::kUnknown) return "may open another file";
        return "opens " + Shown(context_.found->candidate);
    }

    // The extension written behind the name the rule cuts at its full stop
    // (".CPY" of COPY "X.CPY"), a view into the line; empty when none.
    std::string_view WrittenExtension() {
        const std::size_t nameLength = std::strlen(Name());
        if (nameLength == 0 || name_[0] == kRunOnMark) return {};
        const std::size_t start = line_.find(std::string_view(name_, nameLength));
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
            const std::string why = i < inSettings ? Shown(winner) + " comes before " + Shown(extension) +
                                                         " in the settings' extensions"
                                                   : Shown(extension) + " is not among the settings' extensions";
            Add(WarningKind::kHiddenByExtension, "the command opens " + Shown(context_.found->candidate) + " and never " +
                                                     Shown(candidate) + " beside it, since " + why + ": " +
                                                     Advice(extension, candidate));
            return;
        }
    }

    // The change of the settings that makes the walk open candidate, found
    // by running the rule with it.
    std::string Advice(std::string_view extension, const char* candidate) {
        const ExtensionChange change = AdviseExtension(*context_.settings, extension, Name(), candidate,
                                                       *context_.documentFolder, *context_.existence);
        const std::size_t others =
            change.opens && context_.others != nullptr ? context_.others->CountChanged(change.changed, context_.line) : 0;
        return AdviceText(change, extension, others);
    }

    std::string_view line_;
    const WarningContext& context_;
    bool keywordHeld_;
    std::vector<LineWarning>& out_;
    std::string writtenExtension_;
    // The name the rule takes, cut only when a warning needs it.
    const char* Name() {
        if (!nameCut_) ExtractReference(line_.data(), name_);
        nameCut_ = true;
        return name_;
    }

    char name_[kNameCapacity];
    bool nameCut_ = false;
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

bool MayWarn(std::string_view lineCp932, bool keywordHeld) { return keywordHeld || MayHoldKeywordWord(lineCp932); }

void AddLineWarnings(const char* lineCp932, const WarningContext& context, bool keywordHeld,
                     std::vector<LineWarning>& out) {
    Warner(lineCp932, context, keywordHeld, out).Run();
}

}  // namespace kardo_check

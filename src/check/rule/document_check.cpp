#include "check/rule/document_check.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "check/rule/document_folder_model.h"
#include "check/rule/document_lines.h"
#include "check/rule/document_path.h"
#include "check/rule/rule_answer.h"
#include "check/text/cp932.h"
#include "core/ansi_text.h"
#include "core/candidate.h"
#include "core/reference.h"
#include "core/search_walk.h"

namespace kardo_check {
namespace {

// The command's walk with the checker's existence test: every candidate
// that is unknown before the found one makes the answer unknown.
class CheckWalk final : public CandidateVisitor {
public:
    CheckWalk(const std::string& documentFolder, const char* name, CandidateExistence& existence, LineResult& result,
              bool trail, const DocumentFolderModel& folder)
        : documentFolder_(documentFolder), name_(name), existence_(existence), result_(result), trail_(trail),
          folder_(folder) {}

    void EnterDirectory(int, const char*) override {}

    // The found candidate and its place in the settings, for the warnings;
    // its outcome is set once the walk is done.
    RuleAnswer found;

    bool TryCandidate(int k, int j, const char* directory, const char* extension) override {
        char candidate[kCandidateCapacity];
        BuildCandidate(candidate, directory, name_, extension);
        Resolution resolution = existence_.Resolve(documentFolder_, candidate);
        ++result_.tried;
        if (trail_) result_.trail.push_back({candidate, resolution.existence});
        switch (resolution.existence) {
            case Existence::kExists:
                if (result_.outcome != Existence::kUnknown) {
                    result_.outcome = Existence::kExists;
                    result_.candidate = candidate;
                    result_.resolvedPath = std::move(resolution.resolvedPath);
                    found = {Existence::kExists, candidate, k, j};
                }
                return true;
            case Existence::kUnknown:
                if (result_.outcome != Existence::kUnknown) {
                    result_.outcome = Existence::kUnknown;
                    result_.unmappedPrefix = std::move(resolution.unmappedPrefix);
                    if (result_.unmappedPrefix.empty()) result_.unknownReason = folder_.reason;
                }
                return false;
            case Existence::kMissing:
                return false;
        }
        return false;
    }

private:
    const std::string& documentFolder_;
    const char* name_;
    CandidateExistence& existence_;
    LineResult& result_;
    bool trail_;
    const DocumentFolderModel& folder_;
};

// The existence test as the command meets it in the document: when it
// cannot make the document's folder current, a candidate resolved against
// the current folder is unknown (with no prefix: the folder model says why).
class DocumentExistence final : public CandidateExistence {
public:
    DocumentExistence(CandidateExistence& existence, const DocumentFolderModel& folder)
        : existence_(existence), folder_(folder) {}

    Resolution Resolve(const std::string& documentFolder, std::string_view candidateCp932) override {
        if (folder_.access != FolderAccess::kCurrent && DependsOnCurrentFolder(candidateCp932)) {
            Resolution unknown;
            unknown.existence = Existence::kUnknown;
            return unknown;
        }
        return existence_.Resolve(documentFolder, candidateCp932);
    }

private:
    CandidateExistence& existence_;
    const DocumentFolderModel& folder_;
};

// What the walk gave a line, and the found candidate's place for the
// warnings.
struct WalkAnswer {
    Existence outcome = Existence::kMissing;
    std::string candidate;
    std::string resolvedPath;
    std::u16string unmappedPrefix;
    std::string unknownReason;
    int tried = 0;
    RuleAnswer found;
};

// The model of a document's folder, kept from one document of the folder to
// the next: it is the same for each whose Windows path is the folder's, '\\'
// and its plain name (SharesFolderWindowsPath), cut by nothing.
class FolderModelMemo {
public:
    const DocumentFolderModel& ModelOf(const std::string& documentPath, const std::vector<PathMapping>& mappings) {
        const std::size_t slash = documentPath.rfind('/');
        const std::string_view path = documentPath;
        const std::string_view folder = slash == std::string_view::npos ? path.substr(0, 0) : path.substr(0, slash + 1);
        const std::string_view name = path.substr(folder.size());
        const bool shares = slash != std::string_view::npos && SharesFolderWindowsPath(name, mappings);
        if (shares && known_ && folder == folder_ && HandedOverWhole(name)) return model_;
        const std::u16string windows = DocumentWindowsPath(documentPath, mappings);
        model_ = ModelDocumentFolder(windows);
        known_ = shares && EndsWithSeparatedName(windows, name);
        if (known_) {
            folder_.assign(folder);
            folderBytes_ = EncodeCp932(windows).size() - name.size();
            known_ = HandedOverWhole(name);
        }
        return model_;
    }

private:
    // The command gets the full path whole: its cut does not depend on the name.
    bool HandedOverWhole(std::string_view name) const { return folderBytes_ + name.size() < kDocumentPathBytes; }

    // windows: the folder's path, '\\' (not its first unit) and name's ASCII bytes.
    static bool EndsWithSeparatedName(std::u16string_view windows, std::string_view name) {
        if (windows.size() < name.size() + 2) return false;
        const std::size_t start = windows.size() - name.size();
        if (windows[start - 1] != u'\\') return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (windows[start + i] != static_cast<unsigned char>(name[i])) return false;
        }
        return true;
    }

    bool known_ = false;
    std::string folder_;        // the documents' path up to its last '/'
    std::size_t folderBytes_ = 0;  // their Windows path in code page 932 but the name
    DocumentFolderModel model_;
};

}  // namespace

struct WalkMemo::Answers {
    // Enough for a folder's copybooks; emptied when full, so that it stays small.
    static constexpr std::size_t kCapacity = 4096;

    // Empties the answers when the document's folder, or how the command
    // reaches it, is not theirs.
    void Enter(const std::string& documentFolder, const DocumentFolderModel& model) {
        if (documentFolder == folder && model.access == access && model.reason == reason) return;
        folder = documentFolder;
        access = model.access;
        reason = model.reason;
        byName.clear();
    }

    const WalkAnswer* Find(const char* name) {
        key.assign(name);
        const auto known = byName.find(key);
        return known != byName.end() ? &known->second : nullptr;
    }

    // After Find of the same name.
    void Keep(WalkAnswer answer) {
        if (byName.size() >= kCapacity) byName.clear();
        byName.emplace(key, std::move(answer));
    }

    std::string folder;
    FolderAccess access = FolderAccess::kCurrent;
    std::string reason;
    std::unordered_map<std::string, WalkAnswer> byName;
    std::string key;
    FolderModelMemo models;
};

WalkMemo::WalkMemo() : answers_(std::make_unique<Answers>()) {}
WalkMemo::~WalkMemo() = default;

namespace {

void ResetLine(LineResult& result, std::size_t lineNumber) {
    result.line = lineNumber;
    result.column = 1;
    result.isReference = false;
    result.kind = ReferenceKind::kWord;
    result.name.clear();
    result.outcome = Existence::kMissing;
    result.candidate.clear();
    result.resolvedPath.clear();
    result.unmappedPrefix.clear();
    result.unknownReason.clear();
    result.tried = 0;
    result.trail.clear();
    result.warnings.clear();
    result.noise = NoiseReason::kNone;
}

// Each line of text as the editor hands it to the plug-in: its first
// kLineCapacity - 1 bytes, up to a zero byte (only a converted document can
// hold one: a file in its own bytes that does is binary). visit(number,
// line, length, marked) reads the line where it lies; marked: a mark
// stands in the whole line (DocumentLines), else the rule has nothing to
// do with it but take it as a lone name. everyLine: visit the unmarked
// lines too, else only the marked ones.
template <typename Visit>
void ForEachLine(std::string_view text, bool mayHoldZero, bool everyLine, Visit visit) {
    DocumentLines lines(text);
    DocumentLine each;
    while (everyLine ? lines.Next(each) : lines.NextMarked(each)) {
        const char* line = text.data() + each.start;
        std::size_t length = std::min<std::size_t>(each.end - each.start, kLineCapacity - 1);
        if (mayHoldZero) length = strnlen(line, length);
        visit(each.number, line, length, each.marked);
    }
}

// The column of line[at]: the characters before it, plus 1.
std::size_t ColumnOf(std::string_view line, std::size_t at) {
    std::size_t column = 1;
    for (std::size_t i = 0; i < at && i < line.size(); ++column) {
        i += IsShiftJisLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? 2 : 1;
    }
    return column;
}

// Where a person sees the reference start (LineResult::column), from the
// keyword position ExtractReference returned and the name it cut.
std::size_t ReferenceColumn(std::string_view line, ReferenceKind kind, std::int32_t keywordPosition,
                            const char* name) {
    const int index = KeywordIndex(kind);
    if (index == kNoKeywordTaken) {
        // The name starts at its first byte behind the skipped ones, which
        // no name starts with.
        const std::size_t at = line.find(name, static_cast<std::size_t>(std::max(keywordPosition, 0)));
        return at == std::string_view::npos ? 1 : ColumnOf(line, at);
    }
    std::int32_t at = keywordPosition - kReferenceKeywords[index].offset;
    if (kind == ReferenceKind::kDrive) --at;  // the letter before ":\"
    return at < 0 ? 1 : ColumnOf(line, static_cast<std::size_t>(at));
}

// Whether a line without a keyword may be checked, as kWord.
bool WantsLoneNames(const CheckRules& rules) { return HasKind(rules.kinds, ReferenceKind::kWord); }

// A line without a keyword that the run checks as kWord.
bool IsWordLine(const char* line, std::size_t length, const CheckRules& rules) {
    return WantsLoneNames(rules) && IsLoneName(std::string_view(line, length));
}

// Whether the rule checks the line as a reference, and the name it takes.
bool IsCheckedReference(const char* lineCp932, const CheckRules& rules, char* name) {
    int taken = kNoKeywordTaken;
    const std::int32_t keywordPosition = ExtractReference(lineCp932, name, taken);
    const ReferenceKind kind = KindOfKeyword(taken);
    if (!HasKind(rules.kinds, kind)) return false;
    const NoiseReason noise = NoiseOfReference(lineCp932, kind, keywordPosition);
    return (kind != ReferenceKind::kWord || name[0] != '\0') && (noise == NoiseReason::kNone || rules.keepNoise);
}

// The document's reference lines, gathered the first time an advice asks,
// and their answers under the run's settings: an advice says how many of
// them its change would answer differently. Within the document only: the
// run's other documents are not at hand here.
class DocumentReferences final : public OtherReferences {
public:
    DocumentReferences(std::string_view text, bool mayHoldZero, const std::string& documentFolder,
                       const CheckRules& rules, CandidateExistence& existence)
        : text_(text), mayHoldZero_(mayHoldZero), documentFolder_(documentFolder), rules_(rules),
          existence_(existence) {}

    std::size_t CountChanged(const SearchSettingsBlock& changed, std::size_t exceptLine) override {
        Gather();
        // The lines of a document mostly get the same advice: each change is
        // walked once for all of them.
        std::string key;
        for (int j = 1; j <= kExtensionCount; ++j) key.append(changed.Extension(j)).push_back('\0');
        if (key != lastChange_) {
            lastChange_ = key;
            moved_.clear();
            for (const Reference& reference : references_) {
                const RuleAnswer answer = AnswerWith(changed, reference.name.c_str(), documentFolder_, existence_);
                moved_.push_back(!SameAnswer(answer, reference.answer));
            }
        }
        std::size_t count = 0;
        for (std::size_t i = 0; i < references_.size(); ++i) {
            if (moved_[i] && references_[i].line != exceptLine) ++count;
        }
        return count;
    }

private:
    struct Reference {
        std::size_t line;
        std::string name;
        RuleAnswer answer;
    };

    void Gather() {
        if (gathered_) return;
        gathered_ = true;
        char handedOver[kLineCapacity];
        char name[kNameCapacity];
        const auto gather = [&](std::size_t number, const char* line, std::size_t length, bool marked) {
            if (!(marked && ContainsReferenceKeyword(line, length)) && !IsWordLine(line, length, rules_)) return;
            std::memcpy(handedOver, line, length);
            handedOver[length] = '\0';
            if (!IsCheckedReference(handedOver, rules_, name)) return;
            references_.push_back({number, name, AnswerWith(*rules_.settings, name, documentFolder_, existence_)});
        };
        ForEachLine(text_, mayHoldZero_, WantsLoneNames(rules_), gather);
    }

    std::string_view text_;
    bool mayHoldZero_;
    const std::string& documentFolder_;
    const CheckRules& rules_;
    CandidateExistence& existence_;
    bool gathered_ = false;
    std::vector<Reference> references_;  // at most one per line of the document
    std::string lastChange_;             // the extensions of the change moved_ is for
    std::vector<bool> moved_;            // per reference: the change answers it differently
};

struct DocumentContext {
    const std::string& folder;
    const DocumentFolderModel& folderModel;
    CandidateExistence& existence;
    OtherReferences& others;
    WalkMemo::Answers& memo;
};

// The walk for the line's name, or its answer from an earlier line of the
// folder; a trail lists each candidate, so it walks anew.
void WalkName(const char* name, const DocumentContext& document, const CheckRules& rules, CheckWalk& walk,
              LineResult& result) {
    if (!rules.trail) {
        if (const WalkAnswer* known = document.memo.Find(name)) {
            result.outcome = known->outcome;
            result.candidate = known->candidate;
            result.resolvedPath = known->resolvedPath;
            result.unmappedPrefix = known->unmappedPrefix;
            result.unknownReason = known->unknownReason;
            result.tried = known->tried;
            walk.found = known->found;
            return;
        }
    }
    WalkSearchDirectories(*rules.settings, walk);
    if (!rules.trail) {
        document.memo.Keep({result.outcome, result.candidate, result.resolvedPath, result.unmappedPrefix,
                            result.unknownReason, result.tried, walk.found});
    }
}

// wordLine: a lone name without a keyword, which the run checks as kWord.
void CheckLine(const char* lineCp932, bool keywordHeld, bool wordLine, const DocumentContext& document,
               const CheckRules& rules, LineResult& result) {
    const std::string_view line(lineCp932);
    const std::size_t firstWord = line.find_first_not_of(" \t");
    result.column = firstWord == std::string_view::npos ? 1 : ColumnOf(line, firstWord);
    char name[kNameCapacity] = {};
    // The keyword and the name from one search of the line, for the rule and
    // the warnings.
    CutReference cut{kNoKeywordTaken, name};
    const bool isCut = keywordHeld || wordLine;
    if (isCut) {
        const std::int32_t keywordPosition = ExtractReference(lineCp932, name, cut.taken);
        result.kind = KindOfKeyword(cut.taken);
        if (HasKind(rules.kinds, result.kind)) {
            result.noise = NoiseOfReference(lineCp932, result.kind, keywordPosition);
            result.column = ReferenceColumn(line, result.kind, keywordPosition, name);
            // A word line of full stops ("...") gives an empty name: no name
            // anybody wrote.
            result.isReference = (result.kind != ReferenceKind::kWord || name[0] != '\0') &&
                                 (result.noise == NoiseReason::kNone || rules.keepNoise);
            result.name = name;
        }
    }
    CheckWalk walk(document.folder, name, document.existence, result, rules.trail, document.folderModel);
    if (result.isReference) WalkName(name, document, rules, walk, result);
    if (rules.warnings) {
        WarningContext context{rules.settings, rules.kinds, &document.folder, &document.existence};
        context.others = &document.others;
        context.line = result.line;
        walk.found.outcome = result.outcome;
        if (result.isReference) context.found = &walk.found;
        if (isCut) context.cut = &cut;
        AddLineWarnings(lineCp932, context, keywordHeld, result.warnings);
        if (!result.isReference && result.noise != NoiseReason::kNone) DropNameWarnings(result.warnings);
    }
}

}  // namespace

DocumentOutcome CheckDocument(std::string_view fileBytes, const std::string& documentFolder,
                              const std::string& documentPath, const CheckRules& rules,
                              CandidateExistence& existence, LineResultSink& sink, WalkMemo& memo) {
    if (HoldsBinaryBytes(fileBytes, rules.encoding)) return DocumentOutcome::kBinary;
    std::string converted;
    const std::string_view text = DocumentAsCp932(fileBytes, rules.encoding, converted);
    const bool mayHoldZero = text.data() != fileBytes.data();

    static const std::vector<PathMapping> kNoMappings;
    const DocumentFolderModel& folderModel =
        memo.answers().models.ModelOf(documentPath, rules.mappings ? *rules.mappings : kNoMappings);
    DocumentExistence documentExistence(existence, folderModel);
    DocumentReferences others(text, mayHoldZero, documentFolder, rules, documentExistence);
    memo.answers().Enter(documentFolder, folderModel);
    const DocumentContext document{documentFolder, folderModel, documentExistence, others, memo.answers()};

    LineResult result;
    char handedOver[kLineCapacity];
    bool folderNoted = false;
    const auto check = [&](std::size_t lineNumber, const char* line, std::size_t length, bool marked) {
        // The core's test on a marked line where it lies; the line is copied
        // into the buffer the rule reads only when there is more to do with it.
        const bool keywordHeld = marked && ContainsReferenceKeyword(line, length);
        const bool wordLine = !keywordHeld && IsWordLine(line, length, rules);
        const bool mayWarn = rules.warnings && marked && MayWarn(std::string_view(line, length), false);
        if (!keywordHeld && !wordLine && !mayWarn) return;
        std::memcpy(handedOver, line, length);
        handedOver[length] = '\0';
        ResetLine(result, lineNumber);
        CheckLine(handedOver, keywordHeld, wordLine, document, rules, result);
        // The note once, before the first line whose answer it decides.
        if (!result.unknownReason.empty() && !folderNoted) {
            sink.DocumentNote(folderModel.reason);
            folderNoted = true;
        }
        if (result.isReference || result.noise != NoiseReason::kNone || !result.warnings.empty()) sink.Line(result);
    };
    ForEachLine(text, mayHoldZero, WantsLoneNames(rules), check);
    return DocumentOutcome::kChecked;
}

DocumentOutcome CheckDocument(std::string_view fileBytes, const std::string& documentFolder,
                              const std::string& documentPath, const CheckRules& rules,
                              CandidateExistence& existence, LineResultSink& sink) {
    WalkMemo memo;
    return CheckDocument(fileBytes, documentFolder, documentPath, rules, existence, sink, memo);
}

}  // namespace kardo_check

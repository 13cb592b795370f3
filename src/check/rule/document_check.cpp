#include "check/rule/document_check.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/ansi_text.h"
#include "core/candidate.h"
#include "core/reference.h"
#include "core/search_walk.h"

namespace kardo_check {
namespace {

bool IsBinary(std::string_view fileBytes, TextEncoding encoding) {
    // A file said to be UTF-16, or marked so, holds NUL bytes as text.
    if (encoding == TextEncoding::kUtf16Le || encoding == TextEncoding::kUtf16Be) return false;
    if (encoding == TextEncoding::kAuto && StartsWithUtf16Mark(fileBytes)) return false;
    return std::memchr(fileBytes.data(), '\0', fileBytes.size()) != nullptr;
}

// The command's walk with the checker's existence test: every candidate
// that is unknown before the found one makes the answer unknown.
class CheckWalk final : public CandidateVisitor {
public:
    CheckWalk(const std::string& documentFolder, const char* name, CandidateExistence& existence, LineResult& result,
              bool trail)
        : documentFolder_(documentFolder), name_(name), existence_(existence), result_(result), trail_(trail) {}

    void EnterDirectory(int, const char*) override {}

    bool TryCandidate(int, int, const char* directory, const char* extension) override {
        char candidate[kCandidateCapacity];
        BuildCandidate(candidate, directory, name_, extension);
        Resolution resolution = existence_.Resolve(documentFolder_, candidate);
        ++result_.tried;
        if (trail_) result_.trail.push_back({candidate, resolution.existence});
        switch (resolution.existence) {
            case Existence::kExists:
                if (result_.unmappedPrefix.empty()) {
                    result_.outcome = Existence::kExists;
                    result_.candidate = candidate;
                    result_.resolvedPath = std::move(resolution.resolvedPath);
                }
                return true;
            case Existence::kUnknown:
                if (result_.unmappedPrefix.empty()) {
                    result_.outcome = Existence::kUnknown;
                    result_.unmappedPrefix = std::move(resolution.unmappedPrefix);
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
};

// Where each line ends: the first CR or LF at or behind a line's start,
// text.size() when none; every byte is looked at once.
class LineEnds {
public:
#if defined(__SSE2__)
    explicit LineEnds(std::string_view text) : text_(text) {}
#else
    explicit LineEnds(std::string_view text)
        : text_(text), nextLineFeed_(NextByte(0, '\n')), nextReturn_(NextByte(0, '\r')) {}
#endif

#if defined(__SSE2__)
    std::size_t Next(std::size_t from) const {
        const char* data = text_.data();
        const __m128i returnByte = _mm_set1_epi8('\r');
        const __m128i lineFeed = _mm_set1_epi8('\n');
        std::size_t at = from;
        for (; at + kBlockBytes <= text_.size(); at += kBlockBytes) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            const unsigned ends = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, returnByte), _mm_cmpeq_epi8(block, lineFeed))));
            if (ends != 0) return at + static_cast<std::size_t>(__builtin_ctz(ends));
        }
        for (; at < text_.size(); ++at) {
            if (data[at] == '\r' || data[at] == '\n') return at;
        }
        return text_.size();
    }

private:
    static constexpr std::size_t kBlockBytes = 16;
#else
    // The next LF and the next CR, each searched for again only when the
    // line has passed it, even in a file whose lines end at CR alone.
    std::size_t Next(std::size_t from) {
        if (nextLineFeed_ < from) nextLineFeed_ = NextByte(from, '\n');
        if (nextReturn_ < from) nextReturn_ = NextByte(from, '\r');
        return std::min(nextLineFeed_, nextReturn_);
    }

private:
    std::size_t NextByte(std::size_t from, char byte) const {
        const void* found = std::memchr(text_.data() + from, byte, text_.size() - from);
        return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : text_.size();
    }

#endif
    std::string_view text_;
#if !defined(__SSE2__)
    std::size_t nextLineFeed_;
    std::size_t nextReturn_;
#endif
};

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
    result.tried = 0;
    result.trail.clear();
    result.warnings.clear();
    result.noise = NoiseReason::kNone;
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

// One line as the editor hands it to the plug-in: its first
// kLineCapacity - 1 bytes, zero-terminated.
void CheckLine(const char* lineCp932, bool keywordHeld, const std::string& documentFolder, const CheckRules& rules,
               CandidateExistence& existence, LineResult& result) {
    const std::string_view line(lineCp932);
    const std::size_t firstWord = line.find_first_not_of(" \t");
    result.column = firstWord == std::string_view::npos ? 1 : ColumnOf(line, firstWord);
    if (keywordHeld) {
        result.kind = KindOfLine(lineCp932);
        if (HasKind(rules.kinds, result.kind)) {
            char name[kNameCapacity];
            const std::int32_t keywordPosition = ExtractReference(lineCp932, name);
            result.noise = NoiseOfReference(lineCp932, result.kind, keywordPosition);
            result.column = ReferenceColumn(line, result.kind, keywordPosition, name);
            result.isReference = result.noise == NoiseReason::kNone || rules.keepNoise;
            result.name = name;
            CheckWalk walk(documentFolder, name, existence, result, rules.trail);
            if (result.isReference) WalkSearchDirectories(*rules.settings, walk);
        }
    }
    if (rules.warnings) {
        const WarningContext context{rules.settings, rules.kinds, &documentFolder, &existence};
        AddLineWarnings(lineCp932, context, keywordHeld, result.warnings);
        if (!result.isReference && result.noise != NoiseReason::kNone) DropNameWarnings(result.warnings);
    }
}

}  // namespace

DocumentOutcome CheckDocument(std::string_view fileBytes, const std::string& documentFolder, const CheckRules& rules,
                              CandidateExistence& existence, LineResultSink& sink) {
    if (IsBinary(fileBytes, rules.encoding)) return DocumentOutcome::kBinary;
    std::string converted;
    const std::string_view text = DocumentAsCp932(fileBytes, rules.encoding, converted);
    const bool mayHoldZero = text.data() != fileBytes.data();

    LineResult result;
    char handedOver[kLineCapacity];
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    LineEnds lineEnds(text);
    while (start < text.size()) {
        const std::size_t end = lineEnds.Next(start);
        ++lineNumber;

        const char* line = text.data() + start;
        std::size_t length = std::min<std::size_t>(end - start, kLineCapacity - 1);
        // A zero byte ends the line the plug-in gets; only a converted
        // document can hold one (a file in its own bytes that does is binary).
        if (mayHoldZero) length = strnlen(line, length);
        // The core's test on the line where it lies; the line is copied into
        // the buffer the rule reads only when there is more to do with it.
        const bool keywordHeld = ContainsReferenceKeyword(line, length);
        if (keywordHeld || (rules.warnings && MayWarn(std::string_view(line, length), false))) {
            std::memcpy(handedOver, line, length);
            handedOver[length] = '\0';
            ResetLine(result, lineNumber);
            CheckLine(handedOver, keywordHeld, documentFolder, rules, existence, result);
            if (result.isReference || result.noise != NoiseReason::kNone || !result.warnings.empty()) sink.Line(result);
        }

        start = end;
        if (start < text.size() && text[start] == '\r') ++start;
        if (start < text.size() && text[start] == '\n' && (start == end || text[start - 1] == '\r')) ++start;
    }
    return DocumentOutcome::kChecked;
}

}  // namespace kardo_check

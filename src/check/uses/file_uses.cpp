/*
 * Fills one document's record of its reference lines while that document is checked. BeginUses
 * resets the record, so it must come before the document's first RecordUse, which then adds a line
 * at a time. All texts share one block, and a found line's text is split again by SpelledFolder
 * and SpelledPath. Running out of memory in either call sets a mark that makes RecordUse do
 * nothing until the next BeginUses.
 */
#include "check/uses/file_uses.h"

namespace kardo_check {
namespace {

void StartRecord(const std::string& displayPath, const std::string& documentFolder, const ReadFacts& read,
                 FileUses& uses) {
    uses.displayPath = displayPath;
    uses.commandFolder = CommandFolder(documentFolder);
    uses.lines.clear();
    uses.texts.clear();
    uses.identified = true;
    uses.identity = read.identity;
    uses.identityError.clear();
}

void AddLine(const LineResult& result, FileUses& uses) {
    if (!result.isReference || result.outcome == Existence::kMissing) return;
    LineUse use;
    use.line = static_cast<std::uint32_t>(result.line);
    use.outcome = result.outcome;
    use.kind = result.kind;
    // The text is appended before the line is pushed, so its size is the block's growth: folder
    // "/a" and file "/a/b" give 2 + 1 + 4 = 7.
    use.textStart = static_cast<std::uint32_t>(uses.texts.size());
    if (result.outcome == Existence::kUnknown) {
        uses.texts += result.name;
    } else {
        uses.texts += CandidateFolder(uses.commandFolder, result.candidate, result.resolvedPath);
        uses.texts += '\0';
        uses.texts += result.resolvedPath;
    }
    use.textSize = static_cast<std::uint32_t>(uses.texts.size() - use.textStart);
    uses.lines.push_back(use);
}

}  // namespace

void BeginUses(const std::string& displayPath, const std::string& documentFolder, const ReadFacts& read,
               FileUses& uses) noexcept {
    uses.recorded = true;
    uses.outOfMemory = false;
    try {
        StartRecord(displayPath, documentFolder, read, uses);
    } catch (...) {
        uses.outOfMemory = true;
    }
}

void RecordUse(const LineResult& result, FileUses& uses) noexcept {
    if (uses.outOfMemory) return;
    try {
        AddLine(result, uses);
    } catch (...) {
        uses.outOfMemory = true;
    }
}

std::string SpelledFolder(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

// A text without a zero byte comes back whole, here as from SpelledFolder.
std::string SpelledPath(std::string_view text) {
    const std::size_t zero = text.find('\0');
    return std::string(zero == std::string_view::npos ? text : text.substr(zero + 1));
}

}  // namespace kardo_check

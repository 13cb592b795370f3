#include "check/uses/file_uses.h"

namespace kardo_check {
namespace {

void StartRecord(const std::string& displayPath, const std::string& documentFolder, FileUses& uses) {
    uses.displayPath = displayPath;
    uses.commandFolder = CommandFolder(documentFolder);
    uses.lines.clear();
    uses.identityError.clear();
    uses.identified = IdentifyFile(displayPath, uses.identity, uses.identityError);
}

void AddLine(const LineResult& result, FileUses& uses) {
    if (!result.isReference || result.outcome == Existence::kMissing) return;
    LineUse use;
    use.line = static_cast<std::uint32_t>(result.line);
    use.outcome = result.outcome;
    use.kind = result.kind;
    if (result.outcome == Existence::kUnknown) {
        use.text = result.name;
    } else {
        use.text = CandidateFolder(uses.commandFolder, result.candidate, result.resolvedPath);
        use.text += '\0';
        use.text += result.resolvedPath;
    }
    uses.lines.push_back(std::move(use));
}

}  // namespace

void BeginUses(const std::string& displayPath, const std::string& documentFolder, FileUses& uses) noexcept {
    uses.recorded = true;
    uses.outOfMemory = false;
    try {
        StartRecord(displayPath, documentFolder, uses);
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

std::string SpelledFolder(const std::string& text) { return text.substr(0, text.find('\0')); }

std::string SpelledPath(const std::string& text) {
    const std::size_t zero = text.find('\0');
    return zero == std::string::npos ? text : text.substr(zero + 1);
}

}  // namespace kardo_check

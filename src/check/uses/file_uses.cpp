#include "check/uses/file_uses.h"


namespace kardo_check {

void BeginUses(const std::string& displayPath, const std::string& documentFolder, FileUses& uses) {
    uses.recorded = true;
    uses.displayPath = displayPath;
    uses.commandFolder = CommandFolder(documentFolder);
    uses.lines.clear();
    uses.identityError.clear();
    uses.identified = IdentifyFile(displayPath, uses.identity, uses.identityError);
}

std::string SpelledFolder(const std::string& text) { return text.substr(0, text.find('\0')); }

std::string SpelledPath(const std::string& text) {
    const std::size_t zero = text.find('\0');
    return zero == std::string::npos ? text : text.substr(zero + 1);
}

void RecordUse(const LineResult& result, FileUses& uses) {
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

}  // namespace kardo_check

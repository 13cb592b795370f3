#include "check/uses/file_uses.h"

#include "check/uses/file_identity.h"

namespace kardo_check {

void BeginUses(const std::string& displayPath, const std::string& documentFolder, FileUses& uses) {
    uses.recorded = true;
    uses.displayPath = displayPath;
    uses.commandFolder = CommandFolder(documentFolder);
    uses.lines.clear();
}

void RecordUse(const LineResult& result, FileUses& uses) {
    if (!result.isReference || result.outcome == Existence::kMissing) return;
    LineUse use;
    use.line = static_cast<std::uint32_t>(result.line);
    use.outcome = result.outcome;
    use.kind = result.kind;
    if (result.outcome == Existence::kUnknown) {
        use.name = result.name;
    } else {
        use.resolvedPath = result.resolvedPath;
        use.folder = CandidateFolder(uses.commandFolder, result.candidate, result.resolvedPath);
    }
    uses.lines.push_back(std::move(use));
}

}  // namespace kardo_check

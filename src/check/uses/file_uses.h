// What one document's reference lines answered, as a checker thread
// records it for the graph: held only until the graph has taken it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/io/read_file.h"
#include "check/rule/document_check.h"
#include "check/uses/command_folder.h"

namespace kardo_check {

struct LineUse {
    std::uint32_t line = 0;
    Existence outcome = Existence::kMissing;  // kMissing lines are not recorded
    ReferenceKind kind = ReferenceKind::kWord;
    // In FileUses::texts. kExists: the folder the editor would open the
    // file in, a zero byte, the file on disk; kUnknown: the name (cp932),
    // for the files it might open.
    std::uint32_t textStart = 0;
    std::uint32_t textSize = 0;
};

// The folder and the file of a found line's text.
std::string SpelledFolder(std::string_view text);
std::string SpelledPath(std::string_view text);

struct FileUses {
    bool recorded = false;
    std::string displayPath;    // as the walk named it
    std::string commandFolder;  // the document's folder as the command makes it current
    bool identified = false;    // else identityError says why
    FileIdentity identity;
    std::string identityError;
    bool outOfMemory = false;  // on a checker's thread nothing may be thrown
    std::vector<LineUse> lines;
    // The lines' texts, one after another: one block a document, not one a
    // line, since the thread that frees them is not the one that made them.
    std::string texts;
    std::string_view Text(const LineUse& use) const { return std::string_view(texts).substr(use.textStart, use.textSize); }
};

// Starts a document's record, on the checker's thread: its folder is told
// there, its identity by the read that read it (ReadAsk::identify).
void BeginUses(const std::string& displayPath, const std::string& documentFolder, const ReadFacts& read,
               FileUses& uses) noexcept;
// One line of it, as CheckDocument's sink sees it. Neither throws: memory
// running out marks the record.
void RecordUse(const LineResult& result, FileUses& uses) noexcept;

}  // namespace kardo_check

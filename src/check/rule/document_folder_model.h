// The document's folder as the command sees it: the editor hands the plug-in
// the document's full path in code page 932, in a buffer of MAX_PATH bytes,
// and the command cuts it at its last '\' and makes that folder current. A
// folder it cannot reach that way leaves relative candidates to whatever
// folder the editor had current.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kardo_check {

// The command's file_id: MAX_PATH bytes, the last one always its end.
constexpr std::size_t kDocumentPathBytes = 260;

enum class FolderAccess {
    kCurrent,   // the command makes the document's folder current
    kNotCp932,  // the full path has a character code page 932 lacks
    kCutAway,   // cut to kDocumentPathBytes - 1 bytes, it names another folder
};

struct DocumentFolderModel {
    FolderAccess access = FolderAccess::kCurrent;
    // Not kCurrent: why a relative candidate's answer is unknown (UTF-8),
    // for the document's note and each such line.
    std::string reason;
};

// documentWindowsPath: the document's full path as Windows names it.
DocumentFolderModel ModelDocumentFolder(std::u16string_view documentWindowsPath);

// Whether the command resolves the candidate (cp932) against the current
// folder or drive: everything but a drive path (C:\...) and a share.
bool DependsOnCurrentFolder(std::string_view candidateCp932);

}  // namespace kardo_check

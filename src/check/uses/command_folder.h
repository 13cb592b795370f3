// The folder a document is resolved from, as the command makes it current;
// which file a path names is io's identity (told by the read of a file the
// run reads), re-exported here for the answers that match by it.
#pragma once

#include <string>
#include <string_view>

#include "check/io/file_identity.h"

namespace kardo_check {

// The folder that the command makes current for a document in folder
// (UTF-8, as the run reached it): whole, `..` taken by its text.
std::string CommandFolder(const std::string& folderUtf8);

// The folder of the document that the command opens for a found candidate,
// given the whole folder it was resolved from: the candidate's own folder,
// whatever a link in it leads to (resolvedPath is the file on disk).
std::string CandidateFolder(const std::string& commandFolder, std::string_view candidateCp932,
                            const std::string& resolvedPath);

// Two folders' keys are equal when the platform takes them as one name.
std::string FolderKey(const std::string& commandFolder);

}  // namespace kardo_check

// Which file a path names, whatever its spelling: the answer a copybook is
// matched by, and the folder a document is resolved from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kardo_check {

// Linux: the device and inode; Windows: the volume's serial number and the
// file's id (128 bits on ReFS).
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::uint64_t indexHigh = 0;
    bool operator==(const FileIdentity& other) const {
        return volume == other.volume && index == other.index && indexHigh == other.indexHigh;
    }
};

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity& id) const {
        return std::hash<std::uint64_t>()((id.volume * 0x9E3779B97F4A7C15ULL) ^ id.index ^ (id.indexHigh << 1));
    }
};

// False with the system's reason when the file cannot be opened.
bool IdentifyFile(const std::string& pathUtf8, FileIdentity& identity, std::string& reason);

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

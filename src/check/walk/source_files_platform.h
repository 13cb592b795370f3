// What the walk asks of the file system, by UTF-8 path as the argument
// reached it: source_files_win.cpp and source_files_posix.cpp answer it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kardo_check {

// '\\' on Windows (which takes '/' as well), '/' elsewhere.
char DisplaySeparator();
bool IsDisplaySeparator(char c);

// What a path names, through links.
enum class PathKind {
    kFolder,
    kRegularFile,
    kOther,    // a FIFO, a device, a socket: never read
    kMissing,
    kUnknown,  // could not be told; the reason says why
};

PathKind KindOf(const std::string& path, std::string& reason);

// A folder as the system knows it, whatever the spelling that reached it:
// the volume's serial number and the file index on Windows, the device and
// the inode elsewhere.
struct FolderIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FolderIdentity& other) const { return volume == other.volume && index == other.index; }
};

struct FolderIdentityHash {
    std::size_t operator()(const FolderIdentity& identity) const {
        return static_cast<std::size_t>(identity.index * 0x9E3779B97F4A7C15ull ^ identity.volume);
    }
};

bool FolderIdentityOf(const std::string& path, FolderIdentity& identity, std::string& reason);

struct FolderEntry {
    std::string name;      // UTF-8
    PathKind kind;         // through a link; never kMissing
    bool hidden = false;   // by the system's attribute (Windows); a leading '.' is the walk's own rule
    std::string reason;    // kUnknown: why
};

// The entries of a folder, without "." and "..", in the system's order.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries, std::string& reason);

}  // namespace kardo_check

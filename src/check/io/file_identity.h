// Which file a path or an open file is, whatever its spelling: the read
// tells it of the handle it read from, so that --used-by needs no second
// open of a file the run reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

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

// A file or a folder, by its own open; false with the system's reason when
// it cannot be opened.
bool IdentifyFile(const std::string& pathUtf8, FileIdentity& identity, std::string& reason);

}  // namespace kardo_check

// A file opened for reading as the system holds it: opened without waiting
// (for a FIFO's writer, a device), so that what it is can be looked at
// before a byte is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "check/io/file_identity.h"

namespace kardo_check {

class OpenedFile {
public:
    OpenedFile() = default;
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    // Read-only, by a UTF-8 path. Each call is false with the system's reason
    // when the system refuses it.
    bool Open(const std::string& pathUtf8, std::string& reason);
    // Whether it is a regular file, and the size it is said to have then.
    bool Inspect(bool& regular, std::uint64_t& statedSize, std::string& reason) const;
    // The same, and for a file on a disk which file it is as IdentifyFile
    // tells it by a path, in as few calls as the system allows.
    bool InspectAndIdentify(bool& regular, std::uint64_t& statedSize, FileIdentity& identity,
                            std::string& reason) const;
    // At most room bytes; got is 0 at the end of the file.
    bool Read(char* into, std::size_t room, std::size_t& got, std::string& reason);

private:
    // No file: -1 both as a descriptor and as INVALID_HANDLE_VALUE.
    static constexpr std::intptr_t kNoFile = -1;
    std::intptr_t file_ = kNoFile;
};

}  // namespace kardo_check

/*
 * Keeps one descriptor from a successful Open until the destructor closes it. Inspecting and
 * reading both work on that descriptor, not on the path, so they concern the same file even if the
 * path is replaced meanwhile. A refused call returns false with the reason and leaves its other
 * results unset.
 */
#include "check/io/opened_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "check/io/file_identity_posix.h"
#include "check/io/system_reason.h"

namespace kardo_check {

OpenedFile::~OpenedFile() {
    if (file_ != kNoFile) close(static_cast<int>(file_));
}

bool OpenedFile::Open(const std::string& pathUtf8, std::string& reason) {
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; on
    // a regular file it changes nothing.
    const int file = open(pathUtf8.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        reason = LastSystemReason();
        return false;
    }
    file_ = file;
    return true;
}

bool OpenedFile::Inspect(bool& regular, std::uint64_t& statedSize, std::string& reason) const {
    FileIdentity identity;
    // The identity is dropped; it comes from the same fstat, so it costs no further system call.
    return InspectAndIdentify(regular, statedSize, identity, reason);
}

// One fstat tells all.
bool OpenedFile::InspectAndIdentify(bool& regular, std::uint64_t& statedSize, FileIdentity& identity,
                                    std::string& reason) const {
    struct stat status;
    if (fstat(static_cast<int>(file_), &status) != 0) {
        reason = LastSystemReason();
        return false;
    }
    regular = S_ISREG(status.st_mode);
    // st_size is signed: a negative one would turn into a huge unsigned size.
    statedSize = status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    identity = IdentityOfStatus(status);
    return true;
}

bool OpenedFile::Read(char* into, std::size_t room, std::size_t& got, std::string& reason) {
    for (;;) {
        const ssize_t read = ::read(static_cast<int>(file_), into, room);
        if (read >= 0) {
            got = static_cast<std::size_t>(read);
            return true;
        }
        // A signal that interrupts the read before any byte came is no failure, so the read is
        // tried again.
        if (errno != EINTR) break;
    }
    reason = LastSystemReason();
    return false;
}

}  // namespace kardo_check

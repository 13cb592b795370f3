#include "check/io/file_identity_posix.h"

#include "check/io/system_reason.h"

namespace kardo_check {

FileIdentity IdentityOfStatus(const struct stat& status) {
    FileIdentity identity;
    identity.volume = static_cast<std::uint64_t>(status.st_dev);
    identity.index = static_cast<std::uint64_t>(status.st_ino);
    return identity;
}

// stat, not open: a file without read permission still tells its identity.
bool IdentifyFile(const std::string& pathUtf8, FileIdentity& identity, std::string& reason) {
    struct stat status;
    if (stat(pathUtf8.c_str(), &status) != 0) {
        reason = LastSystemReason();
        return false;
    }
    identity = IdentityOfStatus(status);
    return true;
}

}  // namespace kardo_check

/*
 * Answers the walk's questions about the file system through POSIX calls: what a path names, which
 * folder it is, and what a folder holds. Each question is asked of the system afresh, with nothing
 * kept between calls. Links are followed throughout, so a link is reported as the thing it leads
 * to. Failures come back as the text of errno in the reason.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "check/walk/source_files_platform.h"

namespace kardo_check {
namespace {

PathKind KindOfStatus(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return PathKind::kFolder;
    if (S_ISREG(status.st_mode)) return PathKind::kRegularFile;
    return PathKind::kOther;
}

// The tests stop at the terminating zero, so a one-letter name is not read past its end; "..." is
// an ordinary name.
bool IsDotOrDotDot(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

class OpenedFolder {
public:
    explicit OpenedFolder(const std::string& path) : folder_(opendir(path.c_str())) {}
    ~OpenedFolder() {
        if (folder_) closedir(folder_);
    }
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;
    DIR* get() const { return folder_; }

private:
    DIR* folder_;
};

}  // namespace

char DisplaySeparator() { return '/'; }
bool IsDisplaySeparator(char c) { return c == '/'; }

PathKind KindOf(const std::string& path, std::string& reason) {
    struct stat status;
    if (stat(path.c_str(), &status) == 0) return KindOfStatus(status);
    // ENOTDIR arises when a file stands where a folder is needed, as in "a.cbl/x": nothing is
    // there either.
    if (errno == ENOENT || errno == ENOTDIR) return PathKind::kMissing;
    reason = std::strerror(errno);
    return PathKind::kUnknown;
}

bool FolderIdentityOf(const std::string& path, FolderIdentity& identity, std::string& reason) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    // Inode numbers are unique only within one device, so both are needed to tell two folders
    // apart.
    identity.volume = static_cast<std::uint64_t>(status.st_dev);
    identity.index = static_cast<std::uint64_t>(status.st_ino);
    return true;
}

bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries, std::string& reason) {
    const OpenedFolder folder(path);
    if (!folder.get()) {
        reason = std::strerror(errno);
        return false;
    }
    for (;;) {
        // readdir returns null both at the end and on an error; only errno, cleared before each
        // call, tells them apart.
        errno = 0;
        const dirent* entry = readdir(folder.get());
        if (!entry) break;
        if (IsDotOrDotDot(entry->d_name)) continue;
        FolderEntry out{entry->d_name, PathKind::kOther, false, {}};
        if (entry->d_type == DT_DIR) {
            out.kind = PathKind::kFolder;
        } else if (entry->d_type == DT_REG) {
            out.kind = PathKind::kRegularFile;
        } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            // Through the link, by name within the open folder: no path walk
            // from the argument down again.
            struct stat status;
            if (fstatat(dirfd(folder.get()), entry->d_name, &status, 0) == 0) {
                out.kind = KindOfStatus(status);
            } else {
                out.kind = PathKind::kUnknown;
                out.reason = std::strerror(errno);
            }
        }
        entries.push_back(std::move(out));
    }
    // On a failure midway, the entries read so far stay in the vector although the result is
    // false.
    if (errno != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace kardo_check

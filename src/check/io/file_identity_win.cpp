/*
 * Tells which file a handle or a path leads to, as numbers that compare equal for the same file. A
 * path is opened only to get a handle, which then goes the same way as a caller's own: the 128-bit
 * id first, the older 64-bit index when that is refused. Identities of the two forms do not
 * compare, since their volume numbers differ in width.
 */
#include "check/io/file_identity_win.h"

#include <cstring>

#include "check/io/system_reason.h"
#include "check/text/utf.h"

namespace kardo_check {
namespace {

// GetFileInformationByHandleEx's FileIdInfo of Windows 8, beyond the
// Windows 7 headers the program is built against.
constexpr FILE_INFO_BY_HANDLE_CLASS kFileIdInfo = static_cast<FILE_INFO_BY_HANDLE_CLASS>(18);
struct FileIdInformation {
    ULONGLONG volumeSerialNumber;
    BYTE fileId[16];
};

}  // namespace

bool IdentifyById(HANDLE file, FileIdentity& identity) {
    FileIdInformation id;
    if (!GetFileInformationByHandleEx(file, kFileIdInfo, &id, sizeof id)) return false;
    identity.volume = id.volumeSerialNumber;
    // Bytes 0 to 7 of the id go to index and 8 to 15 to indexHigh, so equality covers all 16.
    std::memcpy(&identity.index, id.fileId, sizeof identity.index);
    std::memcpy(&identity.indexHigh, id.fileId + sizeof identity.index, sizeof identity.indexHigh);
    return true;
}

FileIdentity IdentityOfInformation(const BY_HANDLE_FILE_INFORMATION& information) {
    FileIdentity identity;
    identity.volume = information.dwVolumeSerialNumber;
    // Widened before the shift, since a 32-bit value cannot be shifted by 32: high 1 and low 2
    // give 0x100000002.
    identity.index = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return identity;
}

bool IdentifyHandle(HANDLE file, FileIdentity& identity, std::string& reason) {
    // A refusal here leaves identity untouched and sets no reason.
    if (IdentifyById(file, identity)) return true;
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file, &information)) {
        reason = LastSystemReason();
        return false;
    }
    identity = IdentityOfInformation(information);
    return true;
}

bool IdentifyFile(const std::string& pathUtf8, FileIdentity& identity, std::string& reason) {
    // No access asked: a file that another program holds open still tells
    // its identity; backup semantics, so that a folder does too.
    const std::u16string path = Utf8ToUtf16Lossy(pathUtf8);
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = LastSystemReason();
        return false;
    }
    // The reason is taken inside this call, before CloseHandle can change the last error.
    const bool known = IdentifyHandle(file, identity, reason);
    CloseHandle(file);
    return known;
}

}  // namespace kardo_check

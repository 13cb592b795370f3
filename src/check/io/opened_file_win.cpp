#include "check/io/opened_file.h"

#include <windows.h>

#include "check/io/file_identity_win.h"
#include "check/io/system_reason.h"
#include "check/text/utf.h"

namespace kardo_check {

namespace {

HANDLE HandleOf(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

}  // namespace

OpenedFile::~OpenedFile() {
    if (file_ != kNoFile) CloseHandle(HandleOf(file_));
}

bool OpenedFile::Open(const std::string& pathUtf8, std::string& reason) {
    const std::u16string path = Utf8ToUtf16Lossy(pathUtf8);
    // CreateFileW does not wait: a pipe without a free instance fails at
    // once, a console or a device opens.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = LastSystemReason();
        return false;
    }
    file_ = reinterpret_cast<std::intptr_t>(file);
    return true;
}

namespace {

bool FromInformation(HANDLE file, bool& regular, std::uint64_t& statedSize, BY_HANDLE_FILE_INFORMATION& information,
                     std::string& reason) {
    if (!GetFileInformationByHandle(file, &information)) {
        reason = LastSystemReason();
        return false;
    }
    regular = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    statedSize = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    return true;
}

}  // namespace

bool OpenedFile::Inspect(bool& regular, std::uint64_t& statedSize, std::string& reason) const {
    regular = false;
    statedSize = 0;
    // A pipe, a console or a device is no file on a disk.
    if (GetFileType(HandleOf(file_)) != FILE_TYPE_DISK) return true;
    // The standard class, not GetFileInformationByHandle: that one also asks
    // for the volume's serial number, which costs Wine a call to its mount
    // manager for every file read.
    FILE_STANDARD_INFO information;
    if (!GetFileInformationByHandleEx(HandleOf(file_), FileStandardInfo, &information, sizeof information)) {
        reason = LastSystemReason();
        return false;
    }
    regular = !information.Directory;
    statedSize = information.EndOfFile.QuadPart > 0 ? static_cast<std::uint64_t>(information.EndOfFile.QuadPart) : 0;
    return true;
}

bool OpenedFile::InspectAndIdentify(bool& regular, std::uint64_t& statedSize, FileIdentity& identity,
                                    std::string& reason) const {
    regular = false;
    statedSize = 0;
    if (GetFileType(HandleOf(file_)) != FILE_TYPE_DISK) return true;
    // With the file's id, the standard information says the rest without
    // asking the volume a second time (GetFileInformationByHandle does).
    if (IdentifyById(HandleOf(file_), identity)) {
        FILE_STANDARD_INFO standard;
        if (!GetFileInformationByHandleEx(HandleOf(file_), FileStandardInfo, &standard, sizeof standard)) {
            reason = LastSystemReason();
            return false;
        }
        regular = !standard.Directory;
        statedSize = standard.EndOfFile.QuadPart > 0 ? static_cast<std::uint64_t>(standard.EndOfFile.QuadPart) : 0;
        return true;
    }
    // Windows 7: one call for all.
    BY_HANDLE_FILE_INFORMATION information;
    if (!FromInformation(HandleOf(file_), regular, statedSize, information, reason)) return false;
    identity = IdentityOfInformation(information);
    return true;
}

bool OpenedFile::Read(char* into, std::size_t room, std::size_t& got, std::string& reason) {
    DWORD read = 0;
    if (!ReadFile(HandleOf(file_), into, room > MAXDWORD ? MAXDWORD : static_cast<DWORD>(room), &read, nullptr)) {
        reason = LastSystemReason();
        return false;
    }
    got = read;
    return true;
}

}  // namespace kardo_check

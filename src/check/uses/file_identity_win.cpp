#include "check/uses/file_identity.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "check/io/system_reason.h"
#include "check/text/cp932.h"
#include "check/text/utf.h"
#include "check/windows/file_existence_win.h"
#include "check/windows/windows_case.h"
#include "check/windows/windows_path.h"

namespace kardo_check {
namespace {

const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
// GetFileInformationByHandleEx's FileIdInfo of Windows 8, beyond the
// Windows 7 headers the program is built against.
constexpr FILE_INFO_BY_HANDLE_CLASS kFileIdInfo = static_cast<FILE_INFO_BY_HANDLE_CLASS>(18);
struct FileIdInformation {
    ULONGLONG volumeSerialNumber;
    BYTE fileId[16];
};

}  // namespace

bool IdentifyFile(const std::string& pathUtf8, FileIdentity& identity, std::string& reason) {
    // No access asked: a file that another program holds open still tells
    // its identity; backup semantics, so that a folder does too.
    const HANDLE file = CreateFileW(Wide(Utf8ToUtf16Lossy(pathUtf8)), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = LastSystemReason();
        return false;
    }
    // Windows 8 and later answer with the file's id in one call; Windows 7
    // refuses the class, and GetFileInformationByHandle answers (it asks the
    // volume apart, which is the slow part under Wine). One run uses one of
    // the two for every file.
    FileIdInformation id;
    bool known = GetFileInformationByHandleEx(file, kFileIdInfo, &id, sizeof id) != 0;
    if (known) {
        identity.volume = id.volumeSerialNumber;
        std::memcpy(&identity.index, id.fileId, sizeof identity.index);
        std::memcpy(&identity.indexHigh, id.fileId + sizeof identity.index, sizeof identity.indexHigh);
    } else {
        BY_HANDLE_FILE_INFORMATION information;
        known = GetFileInformationByHandle(file, &information) != 0;
        if (!known) reason = LastSystemReason();
        identity.volume = information.dwVolumeSerialNumber;
        identity.index = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
        identity.indexHigh = 0;
    }
    CloseHandle(file);
    return known;
}

std::string CommandFolder(const std::string& folderUtf8) {
    std::u16string full = WindowsFullPath(Utf8ToUtf16Lossy(folderUtf8));
    while (full.size() > 3 && IsWindowsSeparator(full.back())) full.pop_back();
    return Utf16ToUtf8(full);
}

namespace {

// The editor opens the candidate as the command built it, from the
// document's folder: its full path, `..` by the text, names the folder.
std::string FolderOfCandidate(const std::u16string& folder, const std::u16string& candidate) {
    const bool unc = candidate.size() >= 2 && IsWindowsSeparator(candidate[0]) && IsWindowsSeparator(candidate[1]);
    const bool drive = candidate.size() >= 2 && candidate[1] == u':';
    std::u16string path;
    if (drive && (candidate.size() == 2 || !IsWindowsSeparator(candidate[2])) && folder.size() >= 2 &&
        UpcaseAsWindows(folder[0]) == UpcaseAsWindows(candidate[0])) {
        // X:NAME on the document's own drive starts from its folder.
        path = folder + u"\\" + candidate.substr(2);
    } else if (unc || drive) {
        path = candidate;
    } else if (!candidate.empty() && IsWindowsSeparator(candidate[0])) {
        path = std::u16string(ParseWindowsRoot(folder).text) + candidate;
    } else {
        path = folder + u"\\" + candidate;
    }
    std::u16string full = WindowsFullPath(path);
    std::size_t cut = full.size();
    while (cut > 0 && !IsWindowsSeparator(full[cut - 1])) --cut;
    if (cut > 0) --cut;
    if (cut < 3 && full.size() >= 3 && full[1] == u':') cut = 3;
    return Utf16ToUtf8(full.substr(0, cut));
}

}  // namespace

// A document's candidates differ in their last name far more often than in
// their folder: the folder of the last candidate's folder text is kept.
std::string CandidateFolder(const std::string& commandFolder, std::string_view candidateCp932, const std::string&) {
    thread_local std::string lastCommandFolder;
    thread_local std::u16string lastCandidateFolderText;
    thread_local std::string lastFolder;
    const std::u16string candidate = DecodeCp932(candidateCp932);
    std::size_t nameStart = candidate.size();
    while (nameStart > 0 && !IsWindowsSeparator(candidate[nameStart - 1]) && candidate[nameStart - 1] != u':') --nameStart;
    // A last name of dots alone would step out of its folder.
    const bool plainName = candidate.find_first_not_of(u'.', nameStart) != std::u16string::npos;
    const std::u16string_view folderText(candidate.data(), nameStart);
    if (plainName && commandFolder == lastCommandFolder && folderText == lastCandidateFolderText && !lastFolder.empty()) {
        return lastFolder;
    }
    std::string folder = FolderOfCandidate(Utf8ToUtf16Lossy(commandFolder), candidate);
    if (plainName) {
        lastCommandFolder = commandFolder;
        lastCandidateFolderText = folderText;
        lastFolder = folder;
    }
    return folder;
}

// Windows compares names in any case.
std::string FolderKey(const std::string& commandFolder) {
    std::u16string folder = Utf8ToUtf16Lossy(commandFolder);
    for (char16_t& c : folder) c = UpcaseAsWindows(c);
    return Utf16ToUtf8(folder);
}

}  // namespace kardo_check

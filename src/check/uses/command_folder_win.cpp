#include "check/uses/command_folder.h"

#include "check/text/cp932.h"
#include "check/text/utf.h"
#include "check/windows/file_existence_win.h"
#include "check/windows/windows_case.h"
#include "check/windows/windows_path.h"

namespace kardo_check {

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

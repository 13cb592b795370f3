#include "command.h"

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>

#include "core/bounded_string.h"
#include "core/candidate.h"
#include "core/document_folder.h"
#include "core/reference.h"
#include "core/settings_table.h"
#include "core/status_texts.h"
#include "editor_interface/host_editor.h"
#include "win32/ansi_lead_byte.h"

namespace {

constexpr int kChdirFailed = -1;
constexpr int kOpenFailed = -1;
constexpr std::int32_t kCandidateFound = 0;
constexpr std::int32_t kCandidateNotFound = -1;

// Read only, never created; the permission has no effect but is the one
// the runtime expects with these flags.
constexpr int kExistenceTestFlags = _O_RDONLY;
constexpr int kExistenceTestPermission = _S_IREAD;

bool CanOpenForReading(const char* path) {
    // _open rather than a file attribute query, so that a folder of that
    // name or a file without read access counts as not found.
    const int handle = _open(path, kExistenceTestFlags, kExistenceTestPermission);
    if (handle == kOpenFailed) return false;
    _close(handle);
    return true;
}

void ChangeToDocumentFolder(HWND window) {
    char file_id[kDocumentPathCapacity] = {};
    QueryDocumentPath(window, kDocumentPathRequest, kDocumentPathSelector, file_id);
    // The request carries no size: whatever the editor wrote, the path ends
    // within the buffer.
    file_id[kDocumentPathCapacity - 1] = '\0';
    CutToDocumentFolder(file_id, IsAnsiLeadByte);
    if (_chdir(file_id) == kChdirFailed) {
        // No owner, so the editor's windows stay usable; the search goes on
        // against the current directory as it was.
        MessageBoxA(nullptr, kDirectoryChangeFailedText, kMessageBoxCaption, MB_OK);
    }
}

}  // namespace

bool ReadCaretLine(HWND window, char* Get_line) {
    POINT pptPos = {};
    QueryCaretPosition(window, &pptPos);
    if (pptPos.y < 1) return false;
    LineRequest pGetLineInfo = {kLineCapacity, kLineRequestFlags, static_cast<std::uint32_t>(pptPos.y)};
    char szString[kLineCapacity] = {};
    QueryLineText(window, &pGetLineInfo, szString);
    CopyBounded(Get_line, kLineCapacity, szString);
    return true;
}

std::int32_t TryOpenCandidate(HWND window, const char* directory, const char* name, const char* extension) {
    char F_Name[kCandidateCapacity];
    BuildCandidate(F_Name, directory, name, extension);
    LoadOptions pLoadFileInfo = kOpenReferencedFileOptions;

    char Msg[kCandidateMessageCapacity];
    if (directory[0] != '\0' && CanOpenForReading(F_Name)) {
        OpenFileInEditor(window, &pLoadFileInfo, F_Name);
        std::snprintf(Msg, sizeof Msg, kFoundFormat, F_Name);
        ShowStatusText(window, Msg);
        return kCandidateFound;
    }
    std::snprintf(Msg, sizeof Msg, kNotFoundFormat, F_Name);
    ShowStatusText(window, Msg);
    return kCandidateNotFound;
}

void OpenReferencedFile(HWND window) {
    ChangeToDocumentFolder(window);

    char Get_line[kLineCapacity];
    if (!ReadCaretLine(window, Get_line)) return;
    char moji1[kNameCapacity];
    const std::int32_t position = ExtractReference(Get_line, moji1);

    char Msg[kCommandMessageCapacity];
    std::snprintf(Msg, sizeof Msg, kSearchInfoFormat, static_cast<int>(position), moji1);
    ShowStatusText(window, Msg);

    // Read without a lock: the properties dialog and a frame's creation write
    // it, and the design relies on the host never overlapping them with a
    // command (it runs all three on its own thread).
    for (int k = 1; k <= kDirectoryCount; ++k) {
        const char* directory = SearchSettings.Directory(k);
        if (directory[0] == '\0') continue;
        std::snprintf(Msg, sizeof Msg, kProgressFormats[ProgressFormatIndex(k)], directory);
        ShowStatusText(window, Msg);
        for (int j = 1; j <= kExtensionCount; ++j) {
            const char* extension = SearchSettings.Extension(j);
            if (extension[0] == '\0') continue;
            if (TryOpenCandidate(window, directory, moji1, extension) == kCandidateFound) return;
        }
    }
}

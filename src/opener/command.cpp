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
#include "core/search_walk.h"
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

// Each directory's progress text, then each candidate opened or reported.
class CommandWalk final : public CandidateVisitor {
public:
    CommandWalk(HWND window, const char* name) : window_(window), name_(name) {}

    void EnterDirectory(int k, const char* directory) override {
        char Msg[kCommandMessageCapacity];
        std::snprintf(Msg, sizeof Msg, kProgressFormats[ProgressFormatIndex(k)], directory);
        ShowStatusText(window_, Msg);
    }

    bool TryCandidate(int, int, const char* directory, const char* extension) override {
        return TryOpenCandidate(window_, directory, name_, extension) == kCandidateFound;
    }

private:
    HWND window_;
    const char* name_;
};

}  // namespace

bool ReadCaretLine(HWND window, char* Get_line) {
    POINT pptPos = {};
    QueryCaretPosition(window, &pptPos);
    if (pptPos.y < 1) return false;
    // A LineRequest block, not a pointer: the request's capacity, flags and line.
    LineRequest pGetLineInfo = {kLineCapacity, kLineRequestFlags, static_cast<std::uint32_t>(pptPos.y)};
    char szString[kLineCapacity] = {};
    QueryLineText(window, &pGetLineInfo, szString);
    CopyBounded(Get_line, kLineCapacity, szString);
    return true;
}

std::int32_t TryOpenCandidate(HWND window, const char* directory, const char* name, const char* extension) {
    char F_Name[kCandidateCapacity];
    BuildCandidate(F_Name, directory, name, extension);
    // A LoadOptions block, not a pointer: the options sent with the open request.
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
    // The referenced name cut out of the line.
    char moji1[kNameCapacity];
    const std::int32_t position = ExtractReference(Get_line, moji1);

    char Msg[kCommandMessageCapacity];
    std::snprintf(Msg, sizeof Msg, kSearchInfoFormat, static_cast<int>(position), moji1);
    ShowStatusText(window, Msg);

    // Read without a lock: the properties dialog and a frame's creation write
    // it, and the design relies on the host never overlapping them with a
    // command (it runs all three on its own thread).
    CommandWalk walk(window, moji1);
    WalkSearchDirectories(SearchSettings, walk);
}

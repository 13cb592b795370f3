// Linux only: whether a candidate exists as the editor's Windows would
// decide it, opening it read-only relative to the document's folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check/windows/existence.h"
#include "check/windows/folder_cache_posix.h"
#include "check/windows/path_map.h"

namespace kardo_check {

// One per thread: it keeps the document's folder and the folders above. The
// folder listings are in a FolderCache, which several resolvers may share.
class WindowsPathResolver final : public CandidateExistence {
public:
    explicit WindowsPathResolver(std::vector<PathMapping> mappings);
    WindowsPathResolver(std::vector<PathMapping> mappings, std::shared_ptr<FolderCache> folders);
    ~WindowsPathResolver();
    WindowsPathResolver(const WindowsPathResolver&) = delete;
    WindowsPathResolver& operator=(const WindowsPathResolver&) = delete;

    // candidateCp932: the candidate as the command built it; documentFolder:
    // the document's folder (a Linux path, relative to the current folder or
    // not). The bytes are decoded with Windows' table first, then read by
    // Windows' full-path rules (windows_path.h); a name with a character
    // Windows forbids is missing. A relative candidate starts from the
    // document's folder (`..` by the text, as Windows does, never above /);
    // an absolute one from the mapping with the longest prefix, or it is
    // kUnknown. Each component is then found in its folder's listing: the
    // exact name first, else one that differs only in case (the first by its
    // bytes); a name on disk that is not UTF-8 matches nothing. The last
    // must open read-only as a regular file. Folder listings and opened
    // files are cached while the folder cache keeps them (the folders of the
    // current document's folder always): the run does not change the tree.
    Resolution Resolve(const std::string& documentFolder, std::string_view candidateCp932) override;

    // Whether a settings directory (cp932) is absolute (drive, UNC, leading
    // '\', X:relative), and if so whether a mapping covers it (false for a
    // relative one).
    bool IsAbsoluteWindowsPath(std::string_view pathCp932) const;
    bool IsMapped(std::string_view pathCp932) const;

private:
    struct WindowsView;
    std::unique_ptr<WindowsView> view_;
};

}  // namespace kardo_check

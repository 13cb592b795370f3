// Linux only: whether a candidate exists as the editor's Windows would
// decide it, opening it read-only relative to the document's folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check/path_map.h"

namespace kardo_check {

enum class Existence { kExists, kMissing, kUnknown };

struct Resolution {
    Existence existence = Existence::kMissing;
    std::string linuxPath;          // kExists: the file on disk
    std::u16string unmappedPrefix;  // kUnknown: the absolute prefix that has no mapping (u"C:\\LIB", u"\\\\SRV\\SHARE", u"\\" ...)
};

// Its caches make it a thing of one thread at a time.
class WindowsPathResolver {
public:
    explicit WindowsPathResolver(std::vector<PathMapping> mappings);
    ~WindowsPathResolver();
    WindowsPathResolver(const WindowsPathResolver&) = delete;
    WindowsPathResolver& operator=(const WindowsPathResolver&) = delete;

    // candidateCp932: the candidate as the command built it; documentFolder:
    // the document's folder (a Linux path). Folder listings are cached for the
    // life of the resolver: the run does not change the tree.
    Resolution Resolve(const std::string& documentFolder, std::string_view candidateCp932);

    // Whether a settings directory (cp932) is absolute (drive, UNC, leading
    // '\', X:relative), and if so whether a mapping covers it (false for a
    // relative one).
    bool IsAbsoluteWindowsPath(std::string_view pathCp932) const;
    bool IsMapped(std::string_view pathCp932) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kardo_check

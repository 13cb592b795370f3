#include "check/windows_path_resolver.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_map>

#include "check/cp932.h"
#include "check/utf.h"
#include "check/windows_case.h"
#include "check/windows_path.h"

namespace kardo_check {
namespace {

std::u16string Upcased(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) c = UpcaseAsWindows(c);
    return out;
}

// A Linux path's components, `.` and `..` taken away by their text, as
// Windows does with the folder it starts from.
void AppendLinuxComponents(std::string_view path, std::vector<std::string>& out) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string_view part = path.substr(start, i - start);
            if (part == "..") {
                if (!out.empty()) out.pop_back();
            } else if (!part.empty() && part != ".") {
                out.emplace_back(part);
            }
            start = i + 1;
        }
    }
}

std::string JoinLinux(const std::vector<std::string>& components) {
    if (components.empty()) return "/";
    std::string path;
    for (const auto& component : components) path += "/" + component;
    return path;
}

// A mapping's root in the form a candidate's is compared with: `X:` names
// the drive's root (a process's current folder on a drive it has not
// visited is its root).
WindowsPath MappingForm(WindowsPath path) {
    if (path.root == WindowsRoot::kDriveRelative) path.root = WindowsRoot::kDrive;
    return path;
}

}  // namespace

struct WindowsPathResolver::State {
    struct Mapping {
        WindowsPath windows;
        std::string linuxPath;
    };
    struct Entry {
        std::string diskName;
        std::u16string name;
    };
    // One folder's names, by their upcased UTF-16 form; each bucket sorted by
    // the bytes on disk, so that of two names that differ only in case
    // without an exact match the same one wins every time.
    using Listing = std::unordered_map<std::u16string, std::vector<Entry>>;

    std::vector<Mapping> mappings;
    std::string workingFolder;
    std::unordered_map<std::string, Listing> listings;
    std::unordered_map<std::string, bool> readable;
    std::string lastDocumentFolder;
    std::vector<std::string> lastDocumentComponents;

    const Listing& List(const std::string& folder) {
        const auto found = listings.find(folder);
        if (found != listings.end()) return found->second;
        Listing& listing = listings[folder];
        // A folder that cannot be listed (missing, not a folder, no
        // permission) holds nothing a path could go through.
        if (DIR* dir = opendir(folder.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                const std::string_view diskName = entry->d_name;
                if (diskName == "." || diskName == "..") continue;
                // Names on disk are UTF-8 whatever the locale; one that is not
                // has no Windows name and matches nothing.
                std::u16string name;
                if (!Utf8ToUtf16(diskName, name)) continue;
                listing[Upcased(name)].push_back({std::string(diskName), std::move(name)});
            }
            closedir(dir);
        }
        for (auto& bucket : listing) {
            std::sort(bucket.second.begin(), bucket.second.end(),
                      [](const Entry& a, const Entry& b) { return a.diskName < b.diskName; });
        }
        return listing;
    }

    // The name on disk that Windows opens for component in folder: the
    // exact name first, else one that differs only in case; nullptr for none.
    const std::string* Find(const std::string& folder, const std::u16string& component) {
        const Listing& listing = List(folder);
        const auto bucket = listing.find(Upcased(component));
        if (bucket == listing.end()) return nullptr;
        for (const Entry& entry : bucket->second) {
            if (entry.name == component) return &entry.diskName;
        }
        return &bucket->second.front().diskName;
    }

    // As _open(O_RDONLY) decides it: a file that opens for reading. A folder
    // opens on Linux but not through _open on Windows; nothing else on a
    // Windows disk is a file either.
    bool IsReadableFile(const std::string& path) {
        const auto found = readable.find(path);
        if (found != readable.end()) return found->second;
        bool result = false;
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) {
            struct stat info;
            result = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
            close(fd);
        }
        readable.emplace(path, result);
        return result;
    }

    const std::vector<std::string>& DocumentComponents(const std::string& documentFolder) {
        if (documentFolder != lastDocumentFolder || lastDocumentComponents.empty()) {
            lastDocumentFolder = documentFolder;
            lastDocumentComponents.clear();
            if (documentFolder.empty() || documentFolder[0] != '/') AppendLinuxComponents(workingFolder, lastDocumentComponents);
            AppendLinuxComponents(documentFolder, lastDocumentComponents);
        }
        return lastDocumentComponents;
    }

    // The mapping with the longest prefix of the path, compared component by
    // component as Windows compares names; nullptr for none.
    const Mapping* FindMapping(const WindowsPath& path) const {
        const WindowsPath candidate = MappingForm(path);
        const Mapping* best = nullptr;
        for (const Mapping& mapping : mappings) {
            const WindowsPath& prefix = mapping.windows;
            if (prefix.root != candidate.root) continue;
            if (prefix.root == WindowsRoot::kDrive && prefix.drive != candidate.drive) continue;
            if (prefix.root == WindowsRoot::kUnc) {
                if (candidate.uncParts.size() < 2 || !EqualIgnoringCaseAsWindows(prefix.uncParts[0], candidate.uncParts[0]) ||
                    !EqualIgnoringCaseAsWindows(prefix.uncParts[1], candidate.uncParts[1])) {
                    continue;
                }
            }
            if (prefix.components.size() > candidate.components.size()) continue;
            bool matches = true;
            for (std::size_t i = 0; i < prefix.components.size() && matches; ++i) {
                matches = EqualIgnoringCaseAsWindows(prefix.components[i], candidate.components[i]);
            }
            if (matches && (best == nullptr || prefix.components.size() > best->windows.components.size())) best = &mapping;
        }
        return best;
    }
};

WindowsPathResolver::WindowsPathResolver(std::vector<PathMapping> mappings) : state_(new State) {
    for (PathMapping& mapping : mappings) {
        state_->mappings.push_back({MappingForm(ParseWindowsPath(mapping.windowsPrefix)), std::move(mapping.linuxPath)});
    }
    char buffer[4096];
    state_->workingFolder = getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
}

WindowsPathResolver::~WindowsPathResolver() = default;

Resolution WindowsPathResolver::Resolve(const std::string& documentFolder, std::string_view candidateCp932) {
    Resolution resolution;
    // Decoded before it is split: a trail byte 0x5C is part of its
    // character, never a separator.
    const WindowsPath path = ParseWindowsPath(DecodeCp932(candidateCp932));
    // A share's root (\\?\C:, \\server\share) is the mapping's business:
    // only the names below it are file names.
    if (HasForbiddenCharacter(path.components) || path.namesFolder) return resolution;

    std::vector<std::string> base;
    std::size_t first = 0;
    if (path.root == WindowsRoot::kRelative) {
        base = state_->DocumentComponents(documentFolder);
        for (std::size_t i = 0; i < path.parentSteps && !base.empty(); ++i) base.pop_back();
    } else {
        const State::Mapping* mapping = state_->FindMapping(path);
        if (mapping == nullptr) {
            resolution.existence = Existence::kUnknown;
            resolution.unmappedPrefix = FolderText(path);
            return resolution;
        }
        AppendLinuxComponents(mapping->linuxPath, base);
        first = mapping->windows.components.size();
    }

    std::string linuxPath = JoinLinux(base);
    for (std::size_t i = first; i < path.components.size(); ++i) {
        const std::string* diskName = state_->Find(linuxPath, path.components[i]);
        if (diskName == nullptr) return resolution;
        if (linuxPath.back() != '/') linuxPath += '/';
        linuxPath += *diskName;
    }
    if (!state_->IsReadableFile(linuxPath)) return resolution;
    resolution.existence = Existence::kExists;
    resolution.resolvedPath = std::move(linuxPath);
    return resolution;
}

bool WindowsPathResolver::IsAbsoluteWindowsPath(std::string_view pathCp932) const {
    return ParseWindowsPath(DecodeCp932(pathCp932)).root != WindowsRoot::kRelative;
}

bool WindowsPathResolver::IsMapped(std::string_view pathCp932) const {
    const WindowsPath path = ParseWindowsPath(DecodeCp932(pathCp932));
    return path.root != WindowsRoot::kRelative && state_->FindMapping(path) != nullptr;
}

}  // namespace kardo_check

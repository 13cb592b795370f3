#include "check/windows/folder_resolver_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_map>

#include "check/text/cp932.h"
#include "check/text/utf.h"
#include "check/windows/windows_case.h"
#include "check/windows/windows_path.h"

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

// A folder the run has gone through, by its path's text: its listing, and
// for each name in it the folder below and whether it opens as a file, each
// found out the first time it is asked.
struct Folder {
    struct Entry {
        std::string diskName;
        std::u16string name;
        Folder* folder = nullptr;  // the folder of this name, once asked for
        enum class Readable : unsigned char { kUnknown, kYes, kNo } readable = Readable::kUnknown;
    };
    std::string path;
    bool listed = false;
    // The names by their upcased UTF-16 form; each bucket sorted by the bytes
    // on disk, so that of two names that differ only in case without an
    // exact match the same one wins every time.
    std::unordered_map<std::u16string, std::vector<Entry>> names;
};

// The path of name in the folder at folderPath.
std::string ChildPath(const std::string& folderPath, const std::string& name) {
    std::string path;
    path.reserve(folderPath.size() + 1 + name.size());
    path = folderPath;
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}

// As _open(O_RDONLY) decides it: a file that opens for reading. A folder
// opens on Linux but not through _open on Windows; nothing else on a
// Windows disk is a file either.
bool OpensAsFile(const std::string& path) {
    bool result = false;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat info;
        result = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
        close(fd);
    }
    return result;
}

// The answers for the candidates of one document folder, by the
// candidate's bytes: documents of a folder ask the same ones again. Emptied
// when the folder changes or it is full, so that it stays small.
constexpr std::size_t kAnswerCapacity = 4096;

}  // namespace

struct WindowsPathResolver::State {
    struct Mapping {
        WindowsPath windows;
        std::string linuxPath;
        Folder* folder = nullptr;  // the folder of linuxPath, once asked for
    };

    std::vector<Mapping> mappings;
    std::string workingFolder;
    // Folders by their path's text; a folder is listed once a run.
    std::unordered_map<std::string, std::unique_ptr<Folder>> folders;
    std::unordered_map<std::string, bool> readable;
    std::string lastDocumentFolder;
    bool documentKnown = false;
    std::vector<std::string> documentComponents;
    // documentFolders[d]: the folder of the first d document components.
    std::vector<Folder*> documentFolders;
    std::unordered_map<std::string, Resolution> answers;
    std::string answerKey;
    std::u16string upcased;
    // The candidate being decided, decoded and parsed into buffers kept
    // from one candidate to the next.
    std::u16string decoded;
    WindowsPath parsed;

    Folder& FolderAt(const std::string& path) {
        std::unique_ptr<Folder>& slot = folders[path];
        if (!slot) {
            slot = std::make_unique<Folder>();
            slot->path = path;
        }
        return *slot;
    }

    void List(Folder& folder) {
        folder.listed = true;
        // A folder that cannot be listed (missing, not a folder, no
        // permission) holds nothing a path could go through.
        if (DIR* dir = opendir(folder.path.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                const std::string_view diskName = entry->d_name;
                if (diskName == "." || diskName == "..") continue;
                // Names on disk are UTF-8 whatever the locale; one that is not
                // has no Windows name and matches nothing.
                std::u16string name;
                if (!Utf8ToUtf16(diskName, name)) continue;
                Folder::Entry added;
                added.diskName = std::string(diskName);
                added.name = std::move(name);
                folder.names[Upcased(added.name)].push_back(std::move(added));
            }
            closedir(dir);
        }
        for (auto& bucket : folder.names) {
            std::sort(bucket.second.begin(), bucket.second.end(),
                      [](const Folder::Entry& a, const Folder::Entry& b) { return a.diskName < b.diskName; });
        }
    }

    // The name on disk that Windows opens for component in folder: the
    // exact name first, else one that differs only in case; nullptr for none.
    Folder::Entry* Find(Folder& folder, const std::u16string& component) {
        if (!folder.listed) List(folder);
        upcased.assign(component);
        for (char16_t& c : upcased) c = UpcaseAsWindows(c);
        const auto bucket = folder.names.find(upcased);
        if (bucket == folder.names.end()) return nullptr;
        for (Folder::Entry& entry : bucket->second) {
            if (entry.name == component) return &entry;
        }
        return &bucket->second.front();
    }

    Folder& Below(Folder& folder, Folder::Entry& entry) {
        if (entry.folder == nullptr) entry.folder = &FolderAt(ChildPath(folder.path, entry.diskName));
        return *entry.folder;
    }

    bool IsReadableFile(Folder& folder, Folder::Entry& entry) {
        if (entry.readable == Folder::Entry::Readable::kUnknown) {
            entry.readable = OpensAsFile(ChildPath(folder.path, entry.diskName)) ? Folder::Entry::Readable::kYes
                                                                                  : Folder::Entry::Readable::kNo;
        }
        return entry.readable == Folder::Entry::Readable::kYes;
    }

    bool IsReadableFile(const std::string& path) {
        const auto found = readable.find(path);
        if (found != readable.end()) return found->second;
        return readable.emplace(path, OpensAsFile(path)).first->second;
    }

    void EnterDocument(const std::string& documentFolder) {
        if (documentKnown && documentFolder == lastDocumentFolder) return;
        documentKnown = true;
        lastDocumentFolder = documentFolder;
        documentComponents.clear();
        if (documentFolder.empty() || documentFolder[0] != '/') AppendLinuxComponents(workingFolder, documentComponents);
        AppendLinuxComponents(documentFolder, documentComponents);
        documentFolders.assign(documentComponents.size() + 1, nullptr);
        answers.clear();
    }

    // The document's folder with its last `steps` components taken away
    // by their text (never above /).
    Folder& DocumentFolderUp(std::size_t steps) {
        const std::size_t depth = documentComponents.size() - std::min(steps, documentComponents.size());
        Folder*& slot = documentFolders[depth];
        if (slot == nullptr) {
            const std::vector<std::string> prefix(documentComponents.begin(), documentComponents.begin() + static_cast<std::ptrdiff_t>(depth));
            slot = &FolderAt(JoinLinux(prefix));
        }
        return *slot;
    }

    Folder& MappedFolder(Mapping& mapping) {
        if (mapping.folder == nullptr) {
            std::vector<std::string> base;
            AppendLinuxComponents(mapping.linuxPath, base);
            mapping.folder = &FolderAt(JoinLinux(base));
        }
        return *mapping.folder;
    }

    Resolution Decide(std::string_view candidateCp932) {
        Resolution resolution;
        // Decoded before it is split: a trail byte 0x5C is part of its
        // character, never a separator.
        DecodeCp932(candidateCp932, decoded);
        ParseWindowsPath(decoded, parsed);
        const WindowsPath& path = parsed;
        // A share's root (\\?\C:, \\server\share) is the mapping's business:
        // only the names below it are file names.
        if (HasForbiddenCharacter(path.components) || path.namesFolder) return resolution;

        Folder* folder = nullptr;
        std::size_t first = 0;
        if (path.root == WindowsRoot::kRelative) {
            folder = &DocumentFolderUp(path.parentSteps);
        } else {
            const Mapping* found = FindMapping(path);
            if (found == nullptr) {
                resolution.existence = Existence::kUnknown;
                resolution.unmappedPrefix = FolderText(path);
                return resolution;
            }
            Mapping& mapping = mappings[static_cast<std::size_t>(found - mappings.data())];
            folder = &MappedFolder(mapping);
            first = mapping.windows.components.size();
        }

        if (first == path.components.size()) {
            if (!IsReadableFile(folder->path)) return resolution;
            resolution.existence = Existence::kExists;
            resolution.resolvedPath = folder->path;
            return resolution;
        }
        for (std::size_t i = first;; ++i) {
            Folder::Entry* entry = Find(*folder, path.components[i]);
            if (entry == nullptr) return resolution;
            if (i + 1 < path.components.size()) {
                folder = &Below(*folder, *entry);
                continue;
            }
            if (!IsReadableFile(*folder, *entry)) return resolution;
            resolution.existence = Existence::kExists;
            resolution.resolvedPath = ChildPath(folder->path, entry->diskName);
            return resolution;
        }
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
    state_->EnterDocument(documentFolder);
    state_->answerKey.assign(candidateCp932);
    const auto known = state_->answers.find(state_->answerKey);
    if (known != state_->answers.end()) return known->second;
    Resolution resolution = state_->Decide(candidateCp932);
    if (state_->answers.size() >= kAnswerCapacity) state_->answers.clear();
    state_->answers.emplace(state_->answerKey, resolution);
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

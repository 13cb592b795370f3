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

// The folders the run has gone through, each listed once and each name's
// questions answered once: the run does not change the tree.
class FolderTree {
public:
    Folder& FolderAt(const std::string& path) {
        std::unique_ptr<Folder>& slot = folders_[path];
        if (!slot) {
            slot = std::make_unique<Folder>();
            slot->path = path;
        }
        return *slot;
    }

    // The name on disk that Windows opens for component in folder: the
    // exact name first, else one that differs only in case; nullptr for none.
    Folder::Entry* Find(Folder& folder, const std::u16string& component) {
        if (!folder.listed) List(folder);
        upcased_.assign(component);
        for (char16_t& c : upcased_) c = UpcaseAsWindows(c);
        const auto bucket = folder.names.find(upcased_);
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

    bool IsReadableFile(const Folder& folder, Folder::Entry& entry) {
        if (entry.readable == Folder::Entry::Readable::kUnknown) {
            entry.readable = OpensAsFile(ChildPath(folder.path, entry.diskName)) ? Folder::Entry::Readable::kYes
                                                                                  : Folder::Entry::Readable::kNo;
        }
        return entry.readable == Folder::Entry::Readable::kYes;
    }

    // A path that names a folder of the tree itself (a mapping's target).
    bool IsReadableFile(const std::string& path) {
        const auto found = readable_.find(path);
        if (found != readable_.end()) return found->second;
        return readable_.emplace(path, OpensAsFile(path)).first->second;
    }

private:
    static void List(Folder& folder) {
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

    // Folders by their path's text.
    std::unordered_map<std::string, std::unique_ptr<Folder>> folders_;
    std::unordered_map<std::string, bool> readable_;
    std::u16string upcased_;
};

// The document's folder as Windows walks up from it: its components from
// the root, and the folder at each depth once asked for.
class DocumentFolder {
public:
    explicit DocumentFolder(std::string workingFolder) : workingFolder_(std::move(workingFolder)) {}

    // False when documentFolder is the one entered last.
    bool Enter(const std::string& documentFolder) {
        if (known_ && documentFolder == last_) return false;
        known_ = true;
        last_ = documentFolder;
        components_.clear();
        if (documentFolder.empty() || documentFolder[0] != '/') AppendLinuxComponents(workingFolder_, components_);
        AppendLinuxComponents(documentFolder, components_);
        byDepth_.assign(components_.size() + 1, nullptr);
        return true;
    }

    // The folder with its last `steps` components taken away by their text
    // (never above /).
    Folder& Up(std::size_t steps, FolderTree& tree) {
        const std::size_t depth = components_.size() - std::min(steps, components_.size());
        Folder*& slot = byDepth_[depth];
        if (slot == nullptr) {
            const std::vector<std::string> prefix(components_.begin(), components_.begin() + static_cast<std::ptrdiff_t>(depth));
            slot = &tree.FolderAt(JoinLinux(prefix));
        }
        return *slot;
    }

private:
    std::string workingFolder_;
    std::string last_;
    bool known_ = false;
    std::vector<std::string> components_;
    // byDepth_[d]: the folder of the first d components.
    std::vector<Folder*> byDepth_;
};

// --map: the Windows prefixes and the Linux folders they stand for.
class MappedRoots {
public:
    struct Mapping {
        WindowsPath windows;
        std::string linuxPath;
        Folder* folder = nullptr;  // the folder of linuxPath, once asked for
    };

    explicit MappedRoots(std::vector<PathMapping> mappings) {
        for (PathMapping& mapping : mappings) {
            mappings_.push_back({MappingForm(ParseWindowsPath(mapping.windowsPrefix)), std::move(mapping.linuxPath)});
        }
    }

    // The mapping with the longest prefix of the path, compared component by
    // component as Windows compares names; nullptr for none.
    const Mapping* Find(const WindowsPath& path) const {
        const WindowsPath candidate = MappingForm(path);
        const Mapping* best = nullptr;
        for (const Mapping& mapping : mappings_) {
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

    Folder& FolderOf(const Mapping& found, FolderTree& tree) {
        Mapping& mapping = mappings_[static_cast<std::size_t>(&found - mappings_.data())];
        if (mapping.folder == nullptr) {
            std::vector<std::string> base;
            AppendLinuxComponents(mapping.linuxPath, base);
            mapping.folder = &tree.FolderAt(JoinLinux(base));
        }
        return *mapping.folder;
    }

private:
    std::vector<Mapping> mappings_;
};

// The answers for the candidates of one document folder, by the
// candidate's bytes: documents of a folder ask the same ones again. Emptied
// when the folder changes or it is full, so that it stays small.
class AnswerCache {
public:
    const Resolution* Find(std::string_view candidateCp932) {
        key_.assign(candidateCp932);
        const auto known = answers_.find(key_);
        return known != answers_.end() ? &known->second : nullptr;
    }

    // After Find of the same candidate.
    void Keep(const Resolution& resolution) {
        if (answers_.size() >= kAnswerCapacity) answers_.clear();
        answers_.emplace(key_, resolution);
    }

    void Clear() { answers_.clear(); }

private:
    static constexpr std::size_t kAnswerCapacity = 4096;
    std::unordered_map<std::string, Resolution> answers_;
    std::string key_;
};

}  // namespace

// The Linux tree as the editor's Windows would see it from the document's
// folder and through --map, and what has been learnt of it so far.
struct WindowsPathResolver::WindowsView {
    WindowsView(std::vector<PathMapping> mappings, std::string workingFolder)
        : roots(std::move(mappings)), document(std::move(workingFolder)) {}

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
            folder = &document.Up(path.parentSteps, tree);
        } else {
            const MappedRoots::Mapping* mapping = roots.Find(path);
            if (mapping == nullptr) {
                resolution.existence = Existence::kUnknown;
                resolution.unmappedPrefix = FolderText(path);
                return resolution;
            }
            folder = &roots.FolderOf(*mapping, tree);
            first = mapping->windows.components.size();
        }

        if (first == path.components.size()) {
            if (!tree.IsReadableFile(folder->path)) return resolution;
            resolution.existence = Existence::kExists;
            resolution.resolvedPath = folder->path;
            return resolution;
        }
        for (std::size_t i = first;; ++i) {
            Folder::Entry* entry = tree.Find(*folder, path.components[i]);
            if (entry == nullptr) return resolution;
            if (i + 1 < path.components.size()) {
                folder = &tree.Below(*folder, *entry);
                continue;
            }
            if (!tree.IsReadableFile(*folder, *entry)) return resolution;
            resolution.existence = Existence::kExists;
            resolution.resolvedPath = ChildPath(folder->path, entry->diskName);
            return resolution;
        }
    }

    MappedRoots roots;
    DocumentFolder document;
    FolderTree tree;
    AnswerCache answers;
    // The candidate being decided, decoded and parsed into buffers kept
    // from one candidate to the next.
    std::u16string decoded;
    WindowsPath parsed;
};

WindowsPathResolver::WindowsPathResolver(std::vector<PathMapping> mappings) {
    char buffer[4096];
    std::string workingFolder = getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
    view_ = std::make_unique<WindowsView>(std::move(mappings), std::move(workingFolder));
}

WindowsPathResolver::~WindowsPathResolver() = default;

Resolution WindowsPathResolver::Resolve(const std::string& documentFolder, std::string_view candidateCp932) {
    if (view_->document.Enter(documentFolder)) view_->answers.Clear();
    if (const Resolution* known = view_->answers.Find(candidateCp932)) return *known;
    const Resolution resolution = view_->Decide(candidateCp932);
    view_->answers.Keep(resolution);
    return resolution;
}

bool WindowsPathResolver::IsAbsoluteWindowsPath(std::string_view pathCp932) const {
    return ParseWindowsRoot(DecodeCp932(pathCp932)).root != WindowsRoot::kRelative;
}

bool WindowsPathResolver::IsMapped(std::string_view pathCp932) const {
    const WindowsPath path = ParseWindowsPath(DecodeCp932(pathCp932));
    return path.root != WindowsRoot::kRelative && view_->roots.Find(path) != nullptr;
}

}  // namespace kardo_check

#include "check/windows/folder_resolver_posix.h"

#include <unistd.h>

#include <algorithm>

#include "check/text/cp932.h"
#include "check/windows/windows_case.h"
#include "check/windows/windows_path.h"

namespace kardo_check {
namespace {

using Folder = FolderCache::Folder;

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

// What a candidate's text up to its last separator decides when it is
// relative: the folder it names from the document's folder, or that a
// folder on the way is missing (or has a forbidden name). kAsWhole: a
// prefix that is not relative (a drive, a share, a leading '\\'), which the
// mappings decide with the rest of the candidate.
enum class PrefixKind { kFolder, kMissing, kAsWhole };

struct PrefixAnswer {
    std::u16string text;
    PrefixKind kind = PrefixKind::kAsWhole;
    Folder* folder = nullptr;  // kFolder
};

// Where the last name of a decoded candidate starts: behind its last
// separator; npos when it has none.
std::size_t LastNameStart(std::u16string_view candidate) {
    for (std::size_t i = candidate.size(); i > 0; --i) {
        if (IsWindowsSeparator(candidate[i - 1])) return i;
    }
    return std::u16string_view::npos;
}

// A last name that Windows' full-path rules keep as it is: not empty, and
// no trailing dot or blank for them to take away (`.` and `..` among them).
bool IsPlainLastName(std::u16string_view name) {
    return !name.empty() && name.back() != u'.' && name.back() != u' ';
}

// The document's folder as Windows walks up from it: its components from
// the root, and the folders reached from it so far, held until the
// document's folder changes.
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
        byDepth_.clear();
        byDepth_.resize(components_.size() + 1);
        below_.clear();
        prefixes_.clear();
        return true;
    }

    // The folder with its last `steps` components taken away by their text
    // (never above /).
    Folder& Up(std::size_t steps, FolderCache& folders) {
        const std::size_t depth = components_.size() - std::min(steps, components_.size());
        FolderCache::Held& slot = byDepth_[depth];
        if (!slot) {
            const std::vector<std::string> prefix(components_.begin(), components_.begin() + static_cast<std::ptrdiff_t>(depth));
            slot = folders.FolderAt(JoinLinux(prefix));
        }
        return *slot;
    }

    // The folder a name in a held folder stands for.
    Folder& Below(const FolderCache::Name& name, FolderCache& folders) {
        for (const BelowName& known : below_) {
            if (known.folder == name.folder && known.index == name.index) return *known.below;
        }
        // Before any is let go: name's folder may be one of them.
        FolderCache::Held below = folders.Below(name);
        // A candidate reaches a few folders below those it starts from;
        // many more is a document folder with an unusual run of them. The
        // prefixes' folders may be among those let go.
        if (below_.size() >= kBelowCapacity) {
            below_.clear();
            prefixes_.clear();
        }
        below_.push_back({name.folder, name.index, std::move(below)});
        return *below_.back().below;
    }

    // What a candidate's folders decide before its last name, by the
    // prefix's text: every candidate of a settings directory shares it.
    const PrefixAnswer* KnownPrefix(std::u16string_view prefix) const {
        for (auto known = prefixes_.rbegin(); known != prefixes_.rend(); ++known) {
            if (known->text == prefix) return &*known;
        }
        return nullptr;
    }

    // answer.folder: one this holds.
    const PrefixAnswer& KeepPrefix(std::u16string_view prefix, PrefixAnswer answer) {
        if (prefixes_.size() >= kPrefixCapacity) prefixes_.clear();
        answer.text.assign(prefix);
        prefixes_.push_back(std::move(answer));
        return prefixes_.back();
    }

private:
    struct BelowName {
        const Folder* folder;
        std::uint32_t index;
        FolderCache::Held below;
    };
    static constexpr std::size_t kBelowCapacity = 64;
    // The settings' 20 directories and a few folders the names add.
    static constexpr std::size_t kPrefixCapacity = 64;

    std::string workingFolder_;
    std::string last_;
    bool known_ = false;
    std::vector<std::string> components_;
    // byDepth_[d]: the folder of the first d components.
    std::vector<FolderCache::Held> byDepth_;
    std::vector<BelowName> below_;
    std::vector<PrefixAnswer> prefixes_;
};

// --map: the Windows prefixes and the Linux folders they stand for.
class MappedRoots {
public:
    struct Mapping {
        WindowsPath windows;
        std::string linuxPath;
        FolderCache::Held folder;  // the folder of linuxPath, once asked for
    };

    explicit MappedRoots(std::vector<PathMapping> mappings) {
        for (PathMapping& mapping : mappings) {
            mappings_.push_back({MappingForm(ParseWindowsPath(mapping.windowsPrefix)), std::move(mapping.linuxPath), {}});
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

    Folder& FolderOf(const Mapping& found, FolderCache& folders) {
        Mapping& mapping = mappings_[static_cast<std::size_t>(&found - mappings_.data())];
        if (!mapping.folder) {
            std::vector<std::string> base;
            AppendLinuxComponents(mapping.linuxPath, base);
            mapping.folder = folders.FolderAt(JoinLinux(base));
        }
        return *mapping.folder;
    }

private:
    std::vector<Mapping> mappings_;
};

}  // namespace

// The Linux tree as the editor's Windows would see it from the document's
// folder and through --map, and what has been learnt of it so far.
struct WindowsPathResolver::WindowsView {
    WindowsView(std::vector<PathMapping> mappings, std::string workingFolder, std::shared_ptr<FolderCache> folderCache)
        : folders(std::move(folderCache)), roots(std::move(mappings)), document(std::move(workingFolder)) {}

    Resolution Decide(std::string_view candidateCp932) {
        // Decoded before it is split: a trail byte 0x5C is part of its
        // character, never a separator.
        DecodeCp932(candidateCp932, decoded);
        const std::u16string_view candidate = decoded;
        // A last name that the full-path rules would change, or no
        // separator at all: the whole candidate is parsed.
        const std::size_t lastName = LastNameStart(candidate);
        if (lastName != std::u16string_view::npos && IsPlainLastName(candidate.substr(lastName))) {
            const PrefixAnswer& prefix = AnswerOfPrefix(candidate.substr(0, lastName));
            if (prefix.kind == PrefixKind::kMissing) return {};
            if (prefix.kind == PrefixKind::kFolder) return DecideIn(*prefix.folder, candidate.substr(lastName));
        }
        return DecideWhole();
    }

    // The last name of a candidate whose prefix names folder: as Windows'
    // rules read the whole candidate, the prefix's components followed by
    // that name unchanged.
    Resolution DecideIn(Folder& folder, std::u16string_view lastName) {
        FolderCache::Name name;
        if (HasForbiddenCharacter(lastName) || !folders->Find(folder, lastName, name)) return {};
        return AnswerOfName(name);
    }

    // A candidate's last name found in its folder: there when it opens as a file.
    Resolution AnswerOfName(const FolderCache::Name& name) {
        Resolution resolution;
        if (!folders->IsReadableFile(name)) return resolution;
        resolution.existence = Existence::kExists;
        resolution.resolvedPath = folders->PathOf(name);
        return resolution;
    }

    // The prefix's answer, found the first time a candidate of the document's
    // folder has it: the relative prefixes only, walked as DecideWhole walks
    // the same components.
    const PrefixAnswer& AnswerOfPrefix(std::u16string_view prefix) {
        if (const PrefixAnswer* known = document.KnownPrefix(prefix)) return *known;
        PrefixAnswer answer;
        ParseWindowsPath(prefix, parsed);
        if (parsed.root != WindowsRoot::kRelative) return document.KeepPrefix(prefix, std::move(answer));
        answer.kind = PrefixKind::kMissing;
        if (HasForbiddenCharacter(parsed.components)) return document.KeepPrefix(prefix, std::move(answer));
        Folder* folder = &document.Up(parsed.parentSteps, *folders);
        for (const std::u16string& component : parsed.components) {
            FolderCache::Name name;
            if (!folders->Find(*folder, component, name)) return document.KeepPrefix(prefix, std::move(answer));
            folder = &document.Below(name, *folders);
        }
        answer.kind = PrefixKind::kFolder;
        answer.folder = folder;
        return document.KeepPrefix(prefix, std::move(answer));
    }

    // The candidate in decoded read as a whole by Windows' full-path rules.
    Resolution DecideWhole() {
        Resolution resolution;
        ParseWindowsPath(decoded, parsed);
        const WindowsPath& path = parsed;
        // A share's root (\\?\C:, \\server\share) is the mapping's business:
        // only the names below it are file names.
        if (HasForbiddenCharacter(path.components) || path.namesFolder) return resolution;

        Folder* folder = nullptr;
        std::size_t first = 0;
        if (path.root == WindowsRoot::kRelative) {
            folder = &document.Up(path.parentSteps, *folders);
        } else {
            const MappedRoots::Mapping* mapping = roots.Find(path);
            if (mapping == nullptr) {
                resolution.existence = Existence::kUnknown;
                resolution.unmappedPrefix = FolderText(path);
                return resolution;
            }
            folder = &roots.FolderOf(*mapping, *folders);
            first = mapping->windows.components.size();
        }

        if (first == path.components.size()) {
            if (!folders->IsReadableFile(*folder)) return resolution;
            resolution.existence = Existence::kExists;
            resolution.resolvedPath = FolderCache::PathOf(*folder);
            return resolution;
        }
        for (std::size_t i = first;; ++i) {
            FolderCache::Name name;
            if (!folders->Find(*folder, path.components[i], name)) return resolution;
            if (i + 1 == path.components.size()) return AnswerOfName(name);
            folder = &document.Below(name, *folders);
        }
    }

    // First, so that it goes last: the others hold folders of it.
    std::shared_ptr<FolderCache> folders;
    MappedRoots roots;
    DocumentFolder document;
    // The candidate being decided, decoded and parsed into buffers kept
    // from one candidate to the next.
    std::u16string decoded;
    WindowsPath parsed;
};

WindowsPathResolver::WindowsPathResolver(std::vector<PathMapping> mappings)
    : WindowsPathResolver(std::move(mappings), std::make_shared<FolderCache>()) {}

WindowsPathResolver::WindowsPathResolver(std::vector<PathMapping> mappings, std::shared_ptr<FolderCache> folders) {
    char buffer[4096];
    std::string workingFolder = getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
    view_ = std::make_unique<WindowsView>(std::move(mappings), std::move(workingFolder), std::move(folders));
}

WindowsPathResolver::~WindowsPathResolver() = default;

Resolution WindowsPathResolver::Resolve(const std::string& documentFolder, std::string_view candidateCp932) {
    // The rule keeps the answers of a folder's names (WalkMemo): a candidate
    // is rarely asked twice, and deciding it anew costs less than keeping it.
    view_->document.Enter(documentFolder);
    return view_->Decide(candidateCp932);
}

bool WindowsPathResolver::IsAbsoluteWindowsPath(std::string_view pathCp932) const {
    return ParseWindowsRoot(DecodeCp932(pathCp932)).root != WindowsRoot::kRelative;
}

bool WindowsPathResolver::IsMapped(std::string_view pathCp932) const {
    const WindowsPath path = ParseWindowsPath(DecodeCp932(pathCp932));
    return path.root != WindowsRoot::kRelative && view_->roots.Find(path) != nullptr;
}

}  // namespace kardo_check

#include "check/walk/source_files.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <string_view>

#include "check/text/ascii_case.h"
#include "check/text/language.h"
#include "check/text/utf.h"
#include "check/windows/glob.h"
#include "check/walk/source_files_platform.h"

namespace kardo_check {
namespace {

constexpr const char* kDefaultExtensions[] = {"cbl", "cob", "cpy"};
constexpr char kHiddenMark = '.';
// The run puts "skipped: " before a note, "cannot read: " before a reason.
constexpr Phrase kLoopNote = {"a folder link that would loop back into {1}", "{1} に戻ってループするフォルダーのリンク"};
constexpr Phrase kWalkedNote = {"a folder already walked as {1}", "{1} としてすでに巡回したフォルダー"};
constexpr Phrase kMissingReason = {"does not exist", "存在しません"};
constexpr Phrase kNotRegularReason = {"not a regular file", "ふつうのファイルではありません"};

bool MatchesAny(const std::vector<std::string>& globs, const std::string& name) {
    if (globs.empty()) return false;
    const std::u16string wideName = Utf8ToUtf16Lossy(name);
    return std::any_of(globs.begin(), globs.end(),
                       [&](const std::string& glob) { return MatchGlob(Utf8ToUtf16Lossy(glob), wideName); });
}

bool IsSourceFileName(const SourceFilter& filter, const std::string& name) {
    if (!filter.includeGlobs.empty()) return MatchesAny(filter.includeGlobs, name);
    for (const std::string& extension : filter.extensions) {
        if (name.size() <= extension.size() + 1) continue;
        const std::size_t dot = name.size() - extension.size() - 1;
        if (name[dot] == '.' && EqualIgnoringAsciiCase(std::string_view(name).substr(dot + 1), extension)) return true;
    }
    return false;
}

bool IsHiddenFolder(const FolderEntry& entry) { return entry.hidden || (!entry.name.empty() && entry.name[0] == kHiddenMark); }

void AppendJoined(std::string& display, const std::string& name) {
    if (display.empty() || !IsDisplaySeparator(display.back())) display += DisplaySeparator();
    display += name;
}

std::string FolderOf(const std::string& display) {
    std::size_t cut = display.size();
    while (cut > 0 && !IsDisplaySeparator(display[cut - 1])) --cut;
    if (cut == 0) return ".";
    // The root keeps its separator; any other folder loses it.
    std::size_t end = cut;
    while (end > 1 && IsDisplaySeparator(display[end - 1])) --end;
    if (end == 1 && IsDisplaySeparator(display[0])) return display.substr(0, 1);
    return display.substr(0, end);
}

// Each folder an argument's walk has met, once, by identity: its name and
// parent, so that a later path to it can name the first one. A few
// fixed-size fields each, in blocks (a vector would double, and copy), and
// the names in one buffer, since a tree has tens of thousands of folders
// and the walk keeps them all to its end.
class WalkedFolders {
public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    // kNone when the identity is not walked yet.
    std::uint32_t Find(const FolderIdentity& identity) const {
        if (slots_.empty()) return kNone;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = FolderIdentityHash()(identity) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
            if (folders_[slots_[slot] - 1].identity == identity) return slots_[slot] - 1;
        }
        return kNone;
    }

    // name: as it is in its parent's listing; the argument's own is given
    // to DisplayOf.
    std::uint32_t Add(const FolderIdentity& identity, std::uint32_t parent, const std::string& name) {
        const auto index = static_cast<std::uint32_t>(folders_.size());
        folders_.push_back({identity, names_.size(), parent, static_cast<std::uint16_t>(std::min<std::size_t>(name.size(), kMaxName)), false});
        names_.append(name, 0, kMaxName);
        // At most three quarters full, so that a probe ends soon.
        if (4 * folders_.size() > 3 * slots_.size()) {
            Rehash(std::max<std::size_t>(kFirstSlots, slots_.size() * 2));
        } else {
            Place(index);
        }
        return index;
    }

    void SetOpen(std::uint32_t index, bool open) { folders_[index].open = open; }
    bool IsOpen(std::uint32_t index) const { return folders_[index].open; }

    std::string DisplayOf(std::uint32_t index, const std::string& argument) const {
        std::vector<std::uint32_t> chain;
        for (std::uint32_t at = index; at != kNone; at = folders_[at].parent) chain.push_back(at);
        std::string display = argument;
        for (auto at = chain.rbegin() + 1; at < chain.rend(); ++at) {
            const Folder& folder = folders_[*at];
            AppendJoined(display, names_.substr(folder.nameStart, folder.nameLength));
        }
        return display;
    }

    void Clear() {
        folders_ = {};
        names_.clear();
        names_.shrink_to_fit();
        slots_.clear();
        slots_.shrink_to_fit();
    }

private:
    // A name in a folder is at most 255 units (765 bytes of UTF-8).
    static constexpr std::size_t kMaxName = std::numeric_limits<std::uint16_t>::max();
    static constexpr std::size_t kFirstSlots = 64;

    struct Folder {
        FolderIdentity identity;
        std::size_t nameStart;
        std::uint32_t parent;
        std::uint16_t nameLength;
        bool open;  // on the path from the argument to the folder being listed
    };

    void Place(std::uint32_t index) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = FolderIdentityHash()(folders_[index].identity) & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = index + 1;
    }

    void Rehash(std::size_t capacity) {
        slots_.assign(capacity, 0);
        for (std::uint32_t i = 0; i < folders_.size(); ++i) Place(i);
    }

    std::deque<Folder> folders_;
    std::string names_;
    std::vector<std::uint32_t> slots_;  // open addressing by identity: 1 + the folder's index, 0 for none
};

// One argument's folders, depth first, without recursion: a folder's cost
// does not grow with its depth but for the path text itself, and a deep
// tree does not use up the stack.
class Walker {
public:
    Walker(const SourceFilter& filter, SourceFileSink& sink) : filter_(filter), sink_(sink) {}

    void Argument(const std::string& argument) {
        std::string reason;
        switch (KindOf(argument, reason)) {
            case PathKind::kMissing: sink_.Unreadable(argument, std::string(Say(kMissingReason))); return;
            case PathKind::kUnknown: sink_.Unreadable(argument, reason); return;
            // Never handed on: a FIFO or a device would be waited on, or read without end.
            case PathKind::kOther: sink_.Unreadable(argument, std::string(Say(kNotRegularReason))); return;
            case PathKind::kRegularFile: sink_.File({argument, FolderOf(argument)}); return;
            case PathKind::kFolder: break;
        }
        display_ = argument;
        argument_ = argument;
        Enter(WalkedFolders::kNone, std::string());
        Walk();
        walked_.Clear();
    }

private:
    struct OpenFolder {
        std::uint32_t walked;
        std::size_t displayLength;  // of display_ for this folder
        std::vector<FolderEntry> entries;
        std::size_t next = 0;
    };

    // display_ names the folder; parent is the folder listing it.
    void Enter(std::uint32_t parent, const std::string& name) {
        std::string reason;
        FolderIdentity identity;
        if (!FolderIdentityOf(display_, identity, reason)) {
            sink_.Unreadable(display_, reason);
            return;
        }
        const std::uint32_t seen = walked_.Find(identity);
        if (seen != WalkedFolders::kNone) {
            const Phrase& note = walked_.IsOpen(seen) ? kLoopNote : kWalkedNote;
            sink_.Skipped(display_, Fill(note, {walked_.DisplayOf(seen, argument_)}));
            return;
        }
        const std::uint32_t walked = walked_.Add(identity, parent, name);

        std::vector<FolderEntry> entries;
        if (!ListFolder(display_, entries, reason)) {
            sink_.Unreadable(display_, reason);
            return;
        }
        std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
        walked_.SetOpen(walked, true);
        open_.push_back({walked, display_.size(), std::move(entries)});
    }

    void Walk() {
        while (!open_.empty()) {
            OpenFolder& folder = open_.back();
            if (folder.next == folder.entries.size()) {
                walked_.SetOpen(folder.walked, false);
                open_.pop_back();
                continue;
            }
            const FolderEntry& entry = folder.entries[folder.next++];
            display_.resize(folder.displayLength);
            if (MatchesAny(filter_.excludeGlobs, entry.name)) continue;
            if (entry.kind == PathKind::kFolder) {
                if (IsHiddenFolder(entry)) continue;
                AppendJoined(display_, entry.name);
                // Moves folder, not its entries.
                Enter(folder.walked, entry.name);
                continue;
            }
            if (!IsSourceFileName(filter_, entry.name)) continue;
            std::string child = display_;
            AppendJoined(child, entry.name);
            // Other kinds in a tree (FIFOs, sockets) are left out without a note.
            if (entry.kind == PathKind::kUnknown) {
                sink_.Unreadable(child, entry.reason);
            } else if (entry.kind == PathKind::kRegularFile) {
                sink_.File({std::move(child), display_});
            }
        }
    }

    const SourceFilter& filter_;
    SourceFileSink& sink_;
    std::string argument_;
    std::string display_;  // the folder being entered or listed, as reached from the argument
    std::vector<OpenFolder> open_;
    WalkedFolders walked_;
};

}  // namespace

std::vector<std::string> DefaultSourceExtensions(const std::vector<std::string>& settingsExtensions) {
    std::vector<std::string> out;
    const auto add = [&](std::string_view extension) {
        if (!extension.empty() && extension[0] == '.') extension.remove_prefix(1);
        if (extension.empty()) return;
        for (const std::string& known : out) {
            if (EqualIgnoringAsciiCase(known, extension)) return;
        }
        out.emplace_back(extension);
    };
    for (const std::string& extension : settingsExtensions) add(extension);
    for (const char* extension : kDefaultExtensions) add(extension);
    return out;
}

void WalkSourceFiles(const std::vector<std::string>& arguments, const SourceFilter& filter, SourceFileSink& sink) {
    Walker walker(filter, sink);
    for (const std::string& argument : arguments) walker.Argument(argument);
}

}  // namespace kardo_check

#include "check/walk/source_files.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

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
constexpr std::size_t kNoFolder = static_cast<std::size_t>(-1);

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
        Enter(kNoFolder, argument);
        Walk();
        walked_.clear();
        byIdentity_.clear();
    }

private:
    // Each folder met, once, by identity: its name and parent, so that a
    // later path to it can name the first one.
    struct WalkedFolder {
        std::size_t parent;
        std::string name;  // the argument itself for the first
        bool open;         // on the path from the argument to the folder being listed
    };

    struct OpenFolder {
        std::size_t walked;
        std::size_t displayLength;  // of display_ for this folder
        std::vector<FolderEntry> entries;
        std::size_t next = 0;
    };

    // display_ names the folder; parent is the folder listing it.
    void Enter(std::size_t parent, const std::string& name) {
        std::string reason;
        FolderIdentity identity;
        if (!FolderIdentityOf(display_, identity, reason)) {
            sink_.Unreadable(display_, reason);
            return;
        }
        const auto seen = byIdentity_.find(identity);
        if (seen != byIdentity_.end()) {
            const Phrase& note = walked_[seen->second].open ? kLoopNote : kWalkedNote;
            sink_.Skipped(display_, Fill(note, {DisplayOf(seen->second)}));
            return;
        }
        const std::size_t walked = walked_.size();
        walked_.push_back({parent, name, false});
        byIdentity_.emplace(identity, walked);

        std::vector<FolderEntry> entries;
        if (!ListFolder(display_, entries, reason)) {
            sink_.Unreadable(display_, reason);
            return;
        }
        std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
        walked_[walked].open = true;
        open_.push_back({walked, display_.size(), std::move(entries)});
    }

    void Walk() {
        while (!open_.empty()) {
            OpenFolder& folder = open_.back();
            if (folder.next == folder.entries.size()) {
                walked_[folder.walked].open = false;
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

    std::string DisplayOf(std::size_t walked) const {
        std::vector<const std::string*> names;
        for (std::size_t at = walked; at != kNoFolder; at = walked_[at].parent) names.push_back(&walked_[at].name);
        std::string display;
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            if (display.empty()) {
                display = **name;
            } else {
                AppendJoined(display, **name);
            }
        }
        return display;
    }

    const SourceFilter& filter_;
    SourceFileSink& sink_;
    std::string display_;  // the folder being entered or listed, as reached from the argument
    std::vector<OpenFolder> open_;
    std::vector<WalkedFolder> walked_;
    std::unordered_map<FolderIdentity, std::size_t, FolderIdentityHash> byIdentity_;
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

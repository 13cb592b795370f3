// Windows only: what the listings of folders prove about the names in them,
// each folder read once while it is kept (the run does not change the tree
// it checks, so one read again answers the same).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kardo_check {

// The listings' bytes each thread keeps: a document reaches five folders,
// and a thread's 16 files in flight are of one or two document folders, so
// it needs the listings of about ten folders at a time. 256 KB holds some
// 2,500 names (about 100 bytes each, the name and its node in the set):
// a shop's program folder and its copybook folders several times over;
// eight threads keep 2 MB at most, whatever the tree.
constexpr std::size_t kListingBytesPerThread = 256u << 10;

// One per thread.
class FolderListings {
public:
    // maxBytes: the listings kept, the least recently used going first (a
    // test sets a small one).
    explicit FolderListings(std::size_t maxBytes = kListingBytesPerThread) : maxBytes_(maxBytes) {}

    // fullPath: a full path as GetFullPathNameW gives it. True only when
    // opening it must fail because the listing of its folder (or of a folder
    // above, for a folder that is not there) holds no entry of that name,
    // long or short, compared with Windows' upcase table. Never for a
    // device name, a path that is no plain drive or share path, a name that
    // is not a plain file name, or a folder that cannot be listed: for
    // those only the open can tell.
    bool ProvesMissing(std::u16string_view fullPath);

    // Past maxBytes, frees the least recently used down to three quarters
    // of it. Called when the document's folder changes, so that the
    // listings one folder's candidates reach stay while it is checked,
    // even those of a folder larger than the bound.
    void KeepWithinBound();

private:
    enum class FolderState { kListed, kAbsent, kUnlisted };
    struct Listing {
        FolderState state = FolderState::kUnlisted;
        std::unordered_set<std::u16string> upcasedNames;  // long and short names
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };

    // folder: a full path without a trailing separator; rootLength: that of
    // its "C:" or "\\server\share".
    const Listing& ListingOf(const std::u16string& folder, std::size_t rootLength);

    std::unordered_map<std::u16string, Listing> listings_;  // by the folder's full path as given
    const std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
};

}  // namespace kardo_check

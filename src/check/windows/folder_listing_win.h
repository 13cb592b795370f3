// Windows only: what the listings of folders prove about the names in them,
// each folder read once a run (the run does not change the tree it checks).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "check/windows/slim_lock_win.h"

namespace kardo_check {

enum class FolderState { kListed, kAbsent, kUnlisted };

struct FolderListing {
    FolderState state = FolderState::kUnlisted;
    std::unordered_set<std::u16string> upcasedNames;  // long and short names
};

// The listings of a run's threads: each folder read once a run by whichever
// thread asks first (under Wine a listing costs its server several calls).
class SharedFolderListings {
public:
    // folder: a full path without a trailing separator; rootLength: that of
    // its "C:" or "\\server\share". The listing is never freed or changed
    // before this object is.
    const FolderListing& ListingOf(const std::u16string& folder, std::size_t rootLength);

private:
    const FolderListing& ListingWhileLocked(const std::u16string& folder, std::size_t rootLength);

    SlimLock lock_;
    std::unordered_map<std::u16string, FolderListing> listings_;  // by the folder's full path as given
};

// One per thread, in front of the run's shared listings.
class FolderListings {
public:
    explicit FolderListings(std::shared_ptr<SharedFolderListings> shared = std::make_shared<SharedFolderListings>());

    // fullPath: a full path as GetFullPathNameW gives it. True only when
    // opening it must fail because the listing of its folder (or of a folder
    // above, for a folder that is not there) holds no entry of that name,
    // long or short, compared with Windows' upcase table. Never for a
    // device name, a path that is no plain drive or share path, a name that
    // is not a plain file name, or a folder that cannot be listed: for
    // those only the open can tell.
    bool ProvesMissing(std::u16string_view fullPath);

private:
    std::shared_ptr<SharedFolderListings> shared_;
    // This thread's own look-up of the shared listings: no lock once seen.
    std::unordered_map<std::u16string, const FolderListing*> seen_;
    std::u16string folderKey_;
    std::u16string nameKey_;
};

}  // namespace kardo_check

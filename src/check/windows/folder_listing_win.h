// Windows only: what the listings of folders prove about the names in them,
// each folder read once (the run does not change the tree it checks).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kardo_check {

// One per thread.
class FolderListings {
public:
    // fullPath: a full path as GetFullPathNameW gives it. True only when
    // opening it must fail because the listing of its folder (or of a folder
    // above, for a folder that is not there) holds no entry of that name,
    // long or short, compared with Windows' upcase table. Never for a
    // device name, a path that is no plain drive or share path, a name that
    // is not a plain file name, or a folder that cannot be listed: for
    // those only the open can tell.
    bool ProvesMissing(std::u16string_view fullPath);

private:
    enum class FolderState { kListed, kAbsent, kUnlisted };
    struct Listing {
        FolderState state = FolderState::kUnlisted;
        std::unordered_set<std::u16string> upcasedNames;  // long and short names
    };

    // folder: a full path without a trailing separator; rootLength: that of
    // its "C:" or "\\server\share".
    const Listing& ListingOf(const std::u16string& folder, std::size_t rootLength);

    std::unordered_map<std::u16string, Listing> listings_;  // by the folder's full path as given
};

}  // namespace kardo_check

// Windows only: what the listings of folders prove about the names in them,
// each folder read once (the run does not change the tree it checks).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kardo_check {

// What the listings say of one full path.
struct ListedName {
    enum class Kind {
        kUnknown,  // only the open can tell
        kMissing,  // the open must fail
        kFile,     // a plain file (no folder, no link): the open decides whether it opens
    };
    Kind kind = Kind::kUnknown;
    // kFile: the final path Windows gives the file once open (its folder's,
    // then the name as listed); empty when the folder's was not to be had.
    std::u16string finalPath;
};

// One per thread.
class FolderListings {
public:
    // fullPath: a full path as GetFullPathNameW gives it, looked up in the
    // listing of its folder (or of a folder above, for a folder that is not
    // there) by its long or short name, compared with Windows' upcase
    // table. kMissing only when the listing was read and holds no such
    // name; never for a device name, a path that is no plain drive or share
    // path, a name that is not a plain file name, or a folder that cannot
    // be listed.
    ListedName Look(std::u16string_view fullPath);

private:
    enum class FolderState { kListed, kAbsent, kUnlisted };
    struct Entry {
        std::u16string name;
        bool plainFile = false;
    };
    struct Listing {
        FolderState state = FolderState::kUnlisted;
        std::vector<Entry> entries;
        // Long and short names; kAmbiguous where two entries upcase alike
        // (a case-sensitive folder), which the open alone can tell apart.
        std::unordered_map<std::u16string, std::size_t> byUpcasedName;
        bool finalPathRead = false;
        std::u16string finalPath;
    };
    static constexpr std::size_t kAmbiguous = static_cast<std::size_t>(-1);

    // folder: a full path without a trailing separator; rootLength: that of
    // its "C:" or "\\server\share".
    Listing& ListingOf(const std::u16string& folder, std::size_t rootLength);

    std::unordered_map<std::u16string, Listing> listings_;  // by the folder's full path as given
};

}  // namespace kardo_check

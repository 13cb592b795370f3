// Windows only: existence as WindowsFileExistence decides it, with fewer
// opens: a name that its folder's listing proves missing is answered from
// the listing; every other candidate is opened as the command opens it (a
// listed name may still fail to open: access, sharing, a folder, a device).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "check/windows/existence.h"
#include "check/windows/file_existence_win.h"
#include "check/windows/folder_listing_win.h"

namespace kardo_check {

// One per thread: it keeps the listings it has read, to a bound, and the
// final path of each file it opened (asking Windows for one costs more than
// the open; the same copybook is found many times).
class ListedFileExistence final : public CandidateExistence {
public:
    // listingBytes: what its folder listings keep (a test sets a small one).
    explicit ListedFileExistence(std::size_t listingBytes = kListingBytesPerThread) : listings_(listingBytes) {}

    Resolution Resolve(const std::string& documentFolder, std::string_view candidateCp932) override;

private:
    // The final paths kept, emptied past it when the document's folder
    // changes: a document folder's candidates find a few tens of files, so
    // the copybooks of many folders stay, at about 200 bytes each.
    static constexpr std::size_t kResolvedPathsCapacity = 4096;

    WindowsFileExistence files_;
    FolderListings listings_;
    std::string lastFolder_;
    std::unordered_map<std::u16string, std::string> resolvedPaths_;  // by full path
};

}  // namespace kardo_check

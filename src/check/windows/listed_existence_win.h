// Windows only: existence as WindowsFileExistence decides it, with fewer
// opens: a name that its folder's listing proves missing is answered from
// the listing; every other candidate is opened as the command opens it (a
// listed name may still fail to open: access, sharing, a folder, a device).
#pragma once

#include <string>
#include <string_view>

#include "check/windows/existence.h"
#include "check/windows/file_existence_win.h"
#include "check/windows/folder_listing_win.h"

namespace kardo_check {

// One per thread: it keeps the listings it has read.
class ListedFileExistence final : public CandidateExistence {
public:
    Resolution Resolve(const std::string& documentFolder, std::string_view candidateCp932) override;

private:
    WindowsFileExistence files_;
    FolderListings listings_;
};

}  // namespace kardo_check

// Windows only: existence as WindowsFileExistence decides it, with fewer
// calls: a name that its folder's listing proves missing is answered from
// the listing; every other full path is opened once a run as the command
// opens it (a listed name may still fail to open: access, sharing, a
// folder, a device), and its answer kept. The run does not change the tree
// it checks; under Wine each listing and each open costs calls to its
// server, which serves every thread one call at a time.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "check/windows/existence.h"
#include "check/windows/file_existence_win.h"
#include "check/windows/folder_listing_win.h"
#include "check/windows/slim_lock_win.h"

namespace kardo_check {

// The answers of the run's opens, by full path, each opened once by
// whichever thread asks first.
class SharedOpens {
public:
    // path: as CreateFileW is given it; fullPath: GetFullPathNameW's of it.
    Resolution Open(const std::u16string& fullPath, const std::u16string& path);

private:
    SlimLock lock_;
    std::unordered_map<std::u16string, Resolution> answers_;
};

// What the run's threads share.
struct SharedExistence {
    std::shared_ptr<SharedFolderListings> listings = std::make_shared<SharedFolderListings>();
    std::shared_ptr<SharedOpens> opens = std::make_shared<SharedOpens>();
};

// One per thread, over the shared parts (its own when given none). It
// keeps the answers of the document folder it is in: the documents of one
// folder ask for the same candidates again and again.
class ListedFileExistence final : public CandidateExistence {
public:
    explicit ListedFileExistence(const SharedExistence& shared = SharedExistence());

    Resolution Resolve(const std::string& documentFolder, std::string_view candidateCp932) override;

private:
    Resolution Decide(const std::string& documentFolder, std::string_view candidateCp932);

    WindowsFileExistence files_;
    FolderListings listings_;
    std::shared_ptr<SharedOpens> sharedOpens_;
    std::unordered_map<std::u16string, Resolution> opened_;  // this thread's copy, by full path
    std::string answersFolder_;
    std::unordered_map<std::string, Resolution> answers_;  // in answersFolder_, by candidate
    std::string candidateKey_;
};

}  // namespace kardo_check

// The existence test of the platform the program runs on: on Windows the
// candidate is opened as the command opens it; on Linux it is resolved in
// the tree that --map lays out as Windows' drives and shares.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "check/windows/existence.h"
#include "check/windows/path_map.h"

namespace kardo_check {

class PlatformExistence : public CandidateExistence {
public:
    virtual ~PlatformExistence() = default;

    // Whether a settings directory (cp932) is absolute with no mapping, so
    // that every candidate in it is unknown: never on Windows, which has its
    // own drives.
    virtual bool IsUnmappedDirectory(std::string_view directoryCp932) const = 0;
};

// One per thread: each keeps what it has seen of the tree (on Linux, those
// made while another lives share its folder listings). mappings: --map,
// which only the Linux build reads.
std::unique_ptr<PlatformExistence> MakePlatformExistence(const std::vector<PathMapping>& mappings);

}  // namespace kardo_check

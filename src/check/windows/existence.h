// Whether a candidate exists, as the editor's Windows decides it: the one
// question the checker's two platforms answer differently.
#pragma once

#include <string>
#include <string_view>

namespace kardo_check {

enum class Existence { kExists, kMissing, kUnknown };

struct Resolution {
    Existence existence = Existence::kMissing;
    std::string resolvedPath;       // kExists: the file on disk (UTF-8)
    std::u16string unmappedPrefix;  // kUnknown: the absolute prefix that has no mapping (u"C:\\LIB", u"\\\\SRV\\SHARE", u"\\" ...)
};

// One per thread: an implementation may cache what it has seen.
class CandidateExistence {
public:
    // documentFolder: the document's folder as the run reached it (UTF-8);
    // candidateCp932: the candidate as the command built it.
    virtual Resolution Resolve(const std::string& documentFolder, std::string_view candidateCp932) = 0;

protected:
    ~CandidateExistence() = default;
};

}  // namespace kardo_check

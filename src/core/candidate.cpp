#include "candidate.h"

#include "bounded_string.h"

bool IsDrivePath(const char* name) { return name[0] != '\0' && name[1] == ':' && name[2] == '\\'; }

void BuildCandidate(char* candidate, const char* directory, const char* name, const char* extension) {
    // The results are not examined: a cut candidate is tried as cut.
    if (IsDrivePath(name)) {
        CopyBounded(candidate, kCandidateCapacity, name);
    } else {
        CopyBounded(candidate, kCandidateCapacity, directory);
        AppendBounded(candidate, kCandidateCapacity, "\\");
        AppendBounded(candidate, kCandidateCapacity, name);
    }
    AppendBounded(candidate, kCandidateCapacity, extension);
}

// The command's walk over the search settings: directories 1 to 20, within
// each extensions 1 to 5, empty entries skipped, the first candidate that
// exists ends it. Pure: the edge says what "exists" means (the DLL opens the
// candidate; the checker resolves it as Windows would).
#pragma once
#include "settings_table.h"

// The edge's half of the walk.
class CandidateVisitor {
public:
    // Before the candidates of non-empty directory k (1..20).
    virtual void EnterDirectory(int k, const char* directory) = 0;
    // Non-empty directory k with non-empty extension j (1..5): true when the
    // candidate exists, which ends the walk.
    virtual bool TryCandidate(int k, int j, const char* directory, const char* extension) = 0;

protected:
    ~CandidateVisitor() = default;
};

// True when one candidate existed.
bool WalkSearchDirectories(const SearchSettingsBlock& settings, CandidateVisitor& visitor);

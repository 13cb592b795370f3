/*
 * Nests the extensions inside the directories, so one directory's candidates are all tried before
 * the next directory is entered.
 */
#include "search_walk.h"

bool WalkSearchDirectories(const SearchSettingsBlock& settings, CandidateVisitor& visitor) {
    for (int k = 1; k <= kDirectoryCount; ++k) {
        const char* directory = settings.Directory(k);
        if (directory[0] == '\0') continue;
        // Runs even when all five extensions are empty, so no candidate need follow.
        visitor.EnterDirectory(k, directory);
        for (int j = 1; j <= kExtensionCount; ++j) {
            const char* extension = settings.Extension(j);
            if (extension[0] == '\0') continue;
            if (visitor.TryCandidate(k, j, directory, extension)) return true;
        }
    }
    return false;
}

/*
 * Shortens a path to its folder by writing one terminator into the caller's buffer.
 */
#include "document_folder.h"

namespace {

constexpr char kSeparator = '\\';
constexpr char kDriveColon = ':';
constexpr long kDriveRootSeparatorIndex = 2;

}  // namespace

void CutToDocumentFolder(char* path, LeadByteTest isLeadByte) {
    char* separator = FindLastCharacterAfterFirst(path, kSeparator, isLeadByte);
    if (!separator) return;
    const bool driveRoot = separator - path == kDriveRootSeparatorIndex && path[1] == kDriveColon;
    // For "C:\A\B.CBL" the separator is at 4, not 2, which leaves "C:\A".
    separator[driveRoot ? 1 : 0] = '\0';
}

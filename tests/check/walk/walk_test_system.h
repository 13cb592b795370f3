// What the walk's tests need of the system that std::filesystem does not
// give under Wine: a Linux folder link and a FIFO (Wine's CreateSymbolicLinkW
// makes nothing), the tree spelled as the walk is given it, a device.
#pragma once

#include <filesystem>
#include <string>

namespace kardo_check_test {

// link -> target, as `ln -s target link` makes it.
void MakeFolderLink(const std::filesystem::path& link, const std::string& target);
// What the tree's removal cannot take under Wine, removed with all in it
// (a link itself, not what it names): std::filesystem there takes a folder
// link for a folder and removes through it (around a loop without end),
// waits in a FIFO's open to delete it, and stops at MAX_PATH.
void RemoveBeforeTheTree(const std::filesystem::path& path);
void MakeFifo(const std::filesystem::path& path);

// Test trees made after this are in /tmp, under Wine through drive Z: (not
// in the prefix's drive C:, whose Linux path has "c:" in it).
void UseLinuxTemporaryFolder();
// The same with the system's prefix for long paths (Windows' \\?\); the
// path itself elsewhere.
std::string LongFormSpelling(const std::filesystem::path& path);

// A device that reads without end.
const char* EndlessDevice();

}  // namespace kardo_check_test

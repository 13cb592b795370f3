/*
 * Links and FIFOs need no detour where std::filesystem and mkfifo handle them natively, so each
 * helper is a single call, the folder switch does nothing and the long form is the path itself.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "walk_test_system.h"

namespace kardo_check_test {

void MakeFolderLink(const std::filesystem::path& link, const std::string& target) {
    std::filesystem::create_directory_symlink(target, link);
}

void RemoveBeforeTheTree(const std::filesystem::path& path) { std::filesystem::remove_all(path); }

void MakeFifo(const std::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; }

void UseLinuxTemporaryFolder() {}
std::string LongFormSpelling(const std::filesystem::path& path) { return path.u8string(); }

const char* EndlessDevice() { return "/dev/zero"; }

}  // namespace kardo_check_test

// A folder tree of the test's own under the temporary folder, made with
// std::filesystem so that the same code runs natively and under Wine; UTF-8
// names. Removed at the end of the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace kardo_check_test {

inline std::filesystem::path PathOfUtf8(const std::string& utf8) { return std::filesystem::u8path(utf8); }
inline std::string Utf8OfPath(const std::filesystem::path& path) { return path.u8string(); }

class TestTree {
public:
    TestTree() {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("kardo_check_" + std::to_string(random()));
        std::filesystem::create_directories(root_);
    }
    ~TestTree() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TestTree(const TestTree&) = delete;
    TestTree& operator=(const TestTree&) = delete;

    // relative: UTF-8 with '/'.
    std::filesystem::path Path(const std::string& relative) const { return root_ / PathOfUtf8(relative); }
    std::string Utf8(const std::string& relative) const { return Utf8OfPath(Path(relative)); }

    void Folder(const std::string& relative) const { std::filesystem::create_directories(Path(relative)); }
    void File(const std::string& relative, const std::string& bytes = "x") const {
        std::filesystem::create_directories(Path(relative).parent_path());
        std::ofstream(Path(relative), std::ios::binary) << bytes;
        ASSERT_TRUE(std::filesystem::is_regular_file(Path(relative))) << relative;
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace kardo_check_test

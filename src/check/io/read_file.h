// A whole file's bytes, by a UTF-8 path, read-only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kardo_check {

// False with the system's reason ("Permission denied") when the file cannot
// be opened or read.
bool ReadWholeFile(const std::string& pathUtf8, std::string& bytes, std::string& reason);

// One file's bytes at a time, in a block kept for the run: it grows to the
// largest file read and is never cleared, so that a file is read with one
// read straight into it.
class FileBuffer {
public:
    std::string_view bytes() const { return {block_.get(), size_}; }

    // Room for at least capacity bytes; what it holds is kept.
    char* Reserve(std::size_t capacity);
    std::size_t capacity() const { return capacity_; }
    void SetSize(std::size_t size) { size_ = size; }

private:
    std::unique_ptr<char[]> block_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

bool ReadWholeFile(const std::string& pathUtf8, FileBuffer& buffer, std::string& reason);

}  // namespace kardo_check

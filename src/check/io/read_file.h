// A whole file's bytes, by a UTF-8 path, read-only: only a regular file, and
// only up to kMaxFileBytes, so that no file can make the run wait or take
// memory without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "check/io/file_identity.h"
#include "check/text/document_text.h"

namespace kardo_check {

// The most a file may hold to be read: far beyond any program or copybook,
// and little enough that the 32-bit program holds one whole with its report
// (a file of nothing but COPY lines takes several times its size). Many
// such files at once on many threads may not fit: the run then stops.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// What a source file's read looks at before the rest: a NUL byte in it
// tells a binary file without the rest being read.
constexpr std::size_t kBinaryProbeBytes = std::size_t{64} << 10;

enum class ReadOutcome {
    kRead,
    kFailed,      // cannot be opened or read
    kNotRegular,  // a folder, a FIFO, a device: never read
    kTooLarge,    // more than kMaxFileBytes
    kBinary,      // asked: a NUL byte in the first kBinaryProbeBytes
};

// What a read is asked to tell beyond the bytes.
struct ReadAsk {
    // A NUL byte in the first block, as HoldsBinaryBytes takes it by this
    // encoding, ends the read with kBinary.
    bool binaryStops = false;
    TextEncoding encoding = TextEncoding::kAuto;
    // The identity of the handle read from: the file the bytes are, told
    // with no open or volume query of its own.
    bool identify = false;
};

struct ReadFacts {
    std::uint64_t bytesRead = 0;  // also where the read stopped early
    FileIdentity identity;        // asked, and kRead or kBinary
};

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

// Anything but kRead leaves a short reason ("Permission denied", "not a
// regular file", "too large: ...", none for kBinary) and the buffer empty.
ReadOutcome ReadSourceFile(const std::string& pathUtf8, const ReadAsk& ask, FileBuffer& buffer, ReadFacts& facts,
                           std::string& reason);

// Nothing asked beyond the bytes.
ReadOutcome ReadWholeFile(const std::string& pathUtf8, FileBuffer& buffer, std::string& reason);

// False with the reason for anything but kRead.
bool ReadWholeFile(const std::string& pathUtf8, std::string& bytes, std::string& reason);

}  // namespace kardo_check

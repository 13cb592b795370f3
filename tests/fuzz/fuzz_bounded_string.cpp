// CopyBounded and AppendBounded on any capacity, source and destination
// state. The destination is a heap block of exactly the capacity, so that
// AddressSanitizer stops any byte written (or read) past it.
//
// Input: byte 0 holds flags (kAppend, kHugeCapacity, kUnterminated), bytes
// 1 and 2 the capacity (little-endian, taken modulo kMaxCapacity + 1); the
// rest is the destination's text up to the first zero byte, then the source.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/bounded_string.h"
#include "fuzz_check.h"

namespace {

constexpr std::uint8_t kAppend = 0x01;
constexpr std::uint8_t kHugeCapacity = 0x02;  // above kMaxBoundedCapacity: must be refused
constexpr std::uint8_t kUnterminated = 0x04;  // no zero in the destination's capacity
constexpr std::uint32_t kMaxCapacity = 1024;
constexpr std::size_t kHeaderSize = 3;
constexpr unsigned char kPoison = 0xBD;
// The block handed over with a huge capacity: nothing may touch it.
constexpr std::size_t kHugeCaseBlock = 16;

// memcmp and memchr over n bytes, also for n == 0 (where the block may be
// the null of an empty vector).
bool Same(const unsigned char* a, const unsigned char* b, std::size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }
const unsigned char* FindZero(const unsigned char* block, std::size_t n) {
    return n == 0 ? nullptr : static_cast<const unsigned char*>(std::memchr(block, 0, n));
}

// What a copy of source into room bytes at destination must leave.
void CheckCopied(const std::vector<unsigned char>& before, const unsigned char* after, std::size_t offset,
                 std::uint32_t room, const char* source, BoundedResult result) {
    const std::size_t length = std::strlen(source);
    if (length < room) {
        FUZZ_CHECK(result == kBoundedOk);
        FUZZ_CHECK(std::memcmp(after + offset, source, length + 1) == 0);
        // Behind the terminator nothing changed.
        FUZZ_CHECK(Same(after + offset + length + 1, before.data() + offset + length + 1, room - length - 1));
    } else {
        FUZZ_CHECK(result == kBoundedTruncated);
        FUZZ_CHECK(Same(after + offset, reinterpret_cast<const unsigned char*>(source), room - 1));
        FUZZ_CHECK(after[offset + room - 1] == '\0');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize) return 0;
    const std::uint8_t flags = data[0];
    const bool append = (flags & kAppend) != 0;
    const bool huge = (flags & kHugeCapacity) != 0;
    std::uint32_t capacity = static_cast<std::uint32_t>(data[1] | (data[2] << 8)) % (kMaxCapacity + 1);
    const std::size_t blockSize = huge ? kHugeCaseBlock : capacity;
    if (huge) capacity |= 0x80000000u;

    const std::uint8_t* rest = data + kHeaderSize;
    const std::size_t restSize = size - kHeaderSize;
    const std::uint8_t* zero = static_cast<const std::uint8_t*>(std::memchr(rest, 0, restSize));
    const std::size_t textSize = zero ? static_cast<std::size_t>(zero - rest) : restSize;
    const std::uint8_t* sourceBytes = zero ? zero + 1 : rest + restSize;
    const std::size_t sourceSize = static_cast<std::size_t>(rest + restSize - sourceBytes);

    // The source: its own block, terminated, whatever bytes it holds.
    std::vector<char> source(sourceBytes, sourceBytes + sourceSize);
    source.push_back('\0');
    const char* sourceText = source.data();

    // The destination: poison, the text, and a terminator unless asked not to.
    unsigned char* destination = static_cast<unsigned char*>(std::malloc(blockSize ? blockSize : 1));
    std::memset(destination, kPoison, blockSize);
    const std::size_t kept = textSize < blockSize ? textSize : blockSize;
    if (kept != 0) std::memcpy(destination, rest, kept);
    if (flags & kUnterminated) {
        for (std::size_t i = kept; i < blockSize; ++i) destination[i] = 'X';
    } else if (kept < blockSize) {
        destination[kept] = '\0';
    }
    const std::vector<unsigned char> before(destination, destination + blockSize);

    char* target = reinterpret_cast<char*>(destination);
    const BoundedResult result =
        append ? AppendBounded(target, capacity, sourceText) : CopyBounded(target, capacity, sourceText);

    const bool unchanged = Same(destination, before.data(), blockSize);
    if (huge) {
        FUZZ_CHECK(result == kBoundedInvalidArgument && unchanged);
    } else if (!append) {
        if (capacity == 0) {
            FUZZ_CHECK(result == kBoundedInvalidArgument);
        } else {
            CheckCopied(before, destination, 0, capacity, sourceText, result);
        }
    } else {
        const unsigned char* end = FindZero(before.data(), capacity);
        if (end == nullptr) {
            // No terminator within the capacity (capacity 0 included).
            FUZZ_CHECK(result == kBoundedInvalidArgument && unchanged);
        } else {
            const std::size_t length = static_cast<std::size_t>(end - before.data());
            FUZZ_CHECK(Same(destination, before.data(), length));
            CheckCopied(before, destination, length, capacity - static_cast<std::uint32_t>(length), sourceText,
                        result);
        }
    }
    // Whatever happened, a valid call leaves a terminator within the capacity.
    if (result != kBoundedInvalidArgument) FUZZ_CHECK(FindZero(destination, capacity) != nullptr);

    std::free(destination);
    return 0;
}

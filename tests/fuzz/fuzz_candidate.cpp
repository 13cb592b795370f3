// BuildCandidate on any directory, name and extension within their
// capacities. Each input and the candidate are heap blocks of their exact
// sizes, so that AddressSanitizer stops any read or write past them.
//
// Input: directory, name and extension, separated by zero bytes; each is
// cut to its capacity - 1 bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/candidate.h"
#include "core/reference.h"
#include "core/settings_table.h"
#include "fuzz_check.h"

namespace {

// The next zero-separated part of the input, at most capacity - 1 bytes.
std::string TakePart(const std::uint8_t*& data, const std::uint8_t* end, std::uint32_t capacity) {
    const std::uint8_t* zero = static_cast<const std::uint8_t*>(std::memchr(data, 0, static_cast<std::size_t>(end - data)));
    const std::uint8_t* stop = zero ? zero : end;
    std::string part(reinterpret_cast<const char*>(data), static_cast<std::size_t>(stop - data));
    if (part.size() > capacity - 1) part.resize(capacity - 1);
    data = zero ? zero + 1 : end;
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* cursor = data;
    const std::uint8_t* end = data + size;
    const std::string directory = TakePart(cursor, end, kLongDirectoryCapacity);
    const std::string name = TakePart(cursor, end, kNameCapacity);
    const std::string extension = TakePart(cursor, end, kExtensionCapacity);

    const std::vector<char> directoryBlock(directory.c_str(), directory.c_str() + directory.size() + 1);
    const std::vector<char> nameBlock(name.c_str(), name.c_str() + name.size() + 1);
    const std::vector<char> extensionBlock(extension.c_str(), extension.c_str() + extension.size() + 1);
    std::vector<char> candidate(kCandidateCapacity, static_cast<char>(0xBD));

    BuildCandidate(candidate.data(), directoryBlock.data(), nameBlock.data(), extensionBlock.data());

    // Terminated within its 128 bytes: at most 127 bytes of path.
    const char* zero = static_cast<const char*>(std::memchr(candidate.data(), 0, kCandidateCapacity));
    FUZZ_CHECK(zero != nullptr);
    const std::size_t length = static_cast<std::size_t>(zero - candidate.data());
    FUZZ_CHECK(length <= kCandidateCapacity - 1);

    // The whole path, cut to what fits.
    const bool drivePath = name.size() >= 3 && name[1] == ':' && name[2] == '\\';
    FUZZ_CHECK(IsDrivePath(nameBlock.data()) == drivePath);
    const std::string whole = drivePath ? name + extension : directory + "\\" + name + extension;
    const std::size_t kept = whole.size() < kCandidateCapacity ? whole.size() : kCandidateCapacity - 1;
    FUZZ_CHECK(length == kept);
    FUZZ_CHECK(std::memcmp(candidate.data(), whole.data(), kept) == 0);
    return 0;
}

// CutToDocumentFolder on any path of up to MAX_PATH bytes, with the code
// page 932 lead-byte test. The path is a heap block of its exact size, so
// that AddressSanitizer stops any read or write past it.
//
// Input: the path's bytes (it ends at the first zero byte, if any).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/document_folder.h"
#include "fuzz_check.h"

namespace {

constexpr std::size_t kMaxPathBytes = 260;  // MAX_PATH, without windows.h

// The indexes at which the characters of text begin, walking code page 932.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size();) {
        starts.push_back(i);
        i += IsShiftJisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    return starts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxPathBytes) return 0;
    std::vector<char> path(data, data + size);
    path.push_back('\0');
    const std::string before(path.data());

    CutToDocumentFolder(path.data(), IsShiftJisLeadByte);

    // The folder is a prefix of the path, and the block stays terminated.
    const char* zero = static_cast<const char*>(std::memchr(path.data(), 0, path.size()));
    FUZZ_CHECK(zero != nullptr);
    const std::string folder(path.data());
    FUZZ_CHECK(folder.size() <= before.size());
    FUZZ_CHECK(before.compare(0, folder.size(), folder) == 0);
    // Nothing but the one terminator is written: the bytes behind it stay.
    if (folder.size() < before.size()) {
        FUZZ_CHECK(std::memcmp(path.data() + folder.size() + 1, before.data() + folder.size() + 1,
                               before.size() - folder.size()) == 0);
    }

    // The cut is at the last separator character behind the first byte; a
    // trail byte 0x5C is no separator. A drive root keeps its separator.
    std::size_t last = 0;
    for (std::size_t i : CharacterStarts(before)) {
        if (i >= 1 && before[i] == '\\') last = i;
    }
    if (last == 0) {
        FUZZ_CHECK(folder == before);
    } else {
        const bool driveRoot = last == 2 && before[1] == ':';
        FUZZ_CHECK(folder.size() == (driveRoot ? last + 1 : last));
    }
    return 0;
}

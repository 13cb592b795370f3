// ExtractReference on any line of 0 to kMaxLineBytes bytes. The line and the
// name are heap blocks of their exact sizes, so that AddressSanitizer stops
// any read or write past them.
//
// Input: the line's bytes (zero bytes included: the line ends at the first).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/reference.h"
#include "fuzz_check.h"

namespace {

constexpr std::size_t kMaxLineBytes = 300;
constexpr std::size_t kExaminedBytes = kLineCapacity - 1;  // 255

bool IsSkipByte(char byte) { return byte == ' ' || byte == '"' || byte == '<'; }
bool IsBlankOrQuote(char byte) { return byte == ' ' || byte == '"'; }

// The keyword position, straight from the keyword table of the command: the
// first occurrence of each keyword in order; ":\" only from index 3 on.
std::int32_t ExpectedPosition(const std::string& text) {
    const std::size_t drive = text.find(":\\");
    if (drive != std::string::npos && drive >= 3) return static_cast<std::int32_t>(drive) - 3;
    struct Keyword {
        const char* text;
        std::int32_t length;
    };
    for (const Keyword& k : {Keyword{"COPY ", 5}, Keyword{"CB ", 3}, Keyword{"CALL ", 5}, Keyword{"#include", 8}}) {
        const std::size_t m = text.find(k.text);
        if (m != std::string::npos) return static_cast<std::int32_t>(m) + k.length;
    }
    return 0;
}

// Runs the extraction on a block of exactly blockSize bytes and checks every
// invariant of its result against the text it examined.
void CheckExtraction(const std::uint8_t* bytes, std::size_t blockSize, const std::string& text) {
    std::vector<char> line(bytes, bytes + blockSize);
    std::vector<char> name(kNameCapacity, static_cast<char>(0xBD));

    const std::int32_t position = ExtractReference(line.data(), name.data());

    const std::size_t length = text.size();
    FUZZ_CHECK(position >= 0 && static_cast<std::size_t>(position) <= length);
    FUZZ_CHECK(position == ExpectedPosition(text));

    // The name, then zeros to the end of the block: at most 255 bytes.
    const char* end = static_cast<const char*>(std::memchr(name.data(), 0, kNameCapacity));
    FUZZ_CHECK(end != nullptr);
    const std::size_t nameLength = static_cast<std::size_t>(end - name.data());
    for (std::size_t i = nameLength; i < kNameCapacity; ++i) FUZZ_CHECK(name[i] == '\0');

    // The name starts behind the skip bytes that follow the keyword position
    // and is the longest run without an end byte; a name that begins with
    // '>' runs on over full stops.
    std::size_t start = static_cast<std::size_t>(position);
    while (start < length && IsSkipByte(text[start])) ++start;
    FUZZ_CHECK(start + nameLength <= length);
    FUZZ_CHECK(std::memcmp(name.data(), text.data() + start, nameLength) == 0);
    const bool runsOn = nameLength != 0 && name[0] == '>';
    for (std::size_t i = 0; i < nameLength; ++i) {
        FUZZ_CHECK(!IsBlankOrQuote(name[i]));
        FUZZ_CHECK(runsOn || name[i] != '.');
    }
    const std::size_t stop = start + nameLength;
    if (stop < length) FUZZ_CHECK(IsBlankOrQuote(text[stop]) || (!runsOn && text[stop] == '.'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxLineBytes) return 0;
    const void* zero = std::memchr(data, 0, size);
    const std::size_t lineBytes = zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - data) : size;
    const std::string text(reinterpret_cast<const char*>(data), lineBytes < kExaminedBytes ? lineBytes : kExaminedBytes);

    // As the host may leave it: the bytes with a terminator behind them.
    std::vector<std::uint8_t> terminated(data, data + size);
    terminated.push_back(0);
    CheckExtraction(terminated.data(), terminated.size(), text);
    // A full line buffer without any terminator: only 255 bytes may be read.
    if (lineBytes >= kExaminedBytes) CheckExtraction(data, kExaminedBytes, text);
    return 0;
}

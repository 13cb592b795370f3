// ExtractReference and ContainsReferenceKeyword (both forms of each) and
// TakenKeywordIndex on any line of 0 to kMaxLineBytes bytes, against a plain
// search.
// The line and the name are heap blocks of their exact sizes, so that
// AddressSanitizer stops any read or write past them.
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

// The plain search the core's one-pass search must agree with: each
// keyword's first occurrence by std::string::find, tried in the command's
// order; ":\" only from index 3 on.
struct ExpectedKeyword {
    int taken;              // index in kReferenceKeywords, or kNoKeywordTaken
    std::int32_t position;  // 0 when none is taken
    bool anyHeld;           // some keyword occurs, taken or not
};

ExpectedKeyword PlainKeywordSearch(const std::string& text) {
    struct Keyword {
        const char* text;
        std::int32_t offset;
        std::size_t minimumIndex;
    };
    const Keyword keywords[] = {{":\\", -3, 3}, {"COPY ", 5, 0}, {"CB ", 3, 0}, {"CALL ", 5, 0}, {"#include", 8, 0}};
    ExpectedKeyword expected{kNoKeywordTaken, 0, false};
    for (int index = 0; index < kReferenceKeywordCount; ++index) {
        const std::size_t m = text.find(keywords[index].text);
        if (m == std::string::npos) continue;
        expected.anyHeld = true;
        if (expected.taken == kNoKeywordTaken && m >= keywords[index].minimumIndex) {
            expected.taken = index;
            expected.position = static_cast<std::int32_t>(m) + keywords[index].offset;
        }
    }
    return expected;
}

// Runs the extraction on a block of exactly blockSize bytes and checks every
// invariant of its result against the text it examined.
void CheckExtraction(const std::uint8_t* bytes, std::size_t blockSize, const std::string& text) {
    std::vector<char> line(bytes, bytes + blockSize);
    std::vector<char> name(kNameCapacity, static_cast<char>(0xBD));

    const std::int32_t position = ExtractReference(line.data(), name.data());

    const std::size_t length = text.size();
    const ExpectedKeyword expected = PlainKeywordSearch(text);
    FUZZ_CHECK(position >= 0 && static_cast<std::size_t>(position) <= length);
    FUZZ_CHECK(position == expected.position);
    FUZZ_CHECK(TakenKeywordIndex(line.data()) == expected.taken);
    FUZZ_CHECK(ContainsReferenceKeyword(line.data()) == expected.anyHeld);
    // The form that also says which keyword it took: the same cut.
    std::vector<char> sameName(kNameCapacity, static_cast<char>(0xBD));
    int taken = kNoKeywordTaken - 1;
    FUZZ_CHECK(ExtractReference(line.data(), sameName.data(), taken) == position);
    FUZZ_CHECK(taken == expected.taken);
    FUZZ_CHECK(sameName == name);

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
    // The line by its length, as a checker hands over a line in the middle
    // of a file: a block of exactly its bytes, nothing behind it.
    const std::vector<char> unterminated(text.begin(), text.end());
    FUZZ_CHECK(ContainsReferenceKeyword(unterminated.data(), unterminated.size()) == PlainKeywordSearch(text).anyHeld);
    return 0;
}

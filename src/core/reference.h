// Cutting the referenced file name out of a caret line. Pure: bytes in,
// keyword position and name out; no Windows header, so it builds natively
// for sanitizers and fuzzing.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr std::uint32_t kLineCapacity = 256;  // szString and Get_line
constexpr std::uint32_t kNameCapacity = 256;  // moji1

// A keyword that marks a reference. The keyword position is the index of
// its first occurrence plus offset, taken only when that index is at least
// minimumIndex.
struct ReferenceKeyword {
    const char* text;
    std::size_t length;
    int offset;
    std::size_t minimumIndex;
};

constexpr int kReferenceKeywordCount = 5;
// In the order they are tried: ":\", "COPY ", "CB ", "CALL ", "#include".
extern const ReferenceKeyword kReferenceKeywords[kReferenceKeywordCount];

// line is read up to its first zero byte, and never beyond its first
// kLineCapacity - 1 bytes. All kNameCapacity bytes of name are written: the
// name, then zeros. Returns the keyword position, 0 when no keyword is taken.
std::int32_t ExtractReference(const char* line, char* name);

constexpr int kNoKeywordTaken = -1;
// The index in kReferenceKeywords of the keyword ExtractReference takes for
// the line, or kNoKeywordTaken when it takes the first word.
int TakenKeywordIndex(const char* line);

// ExtractReference, and the keyword it took (as TakenKeywordIndex) from the
// same search of the line.
std::int32_t ExtractReference(const char* line, char* name, int& taken);

// Whether the line, within the same bound, holds any of the keywords.
bool ContainsReferenceKeyword(const char* line);

// The same test for a line whose length is known, so that it need not be
// copied and zero-terminated first: its first length bytes (at most
// kLineCapacity - 1, none of them zero) are the line.
bool ContainsReferenceKeyword(const char* line, std::size_t length);

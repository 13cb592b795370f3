// Windows' table of code page 932, as src/check/tools/generate_tables.cpp
// prints it from Windows' own conversion (cp932_table.cpp, generated).
#pragma once

#include <cstddef>
#include <cstdint>

namespace kardo_check {
namespace cp932_table {

// What a byte or pair without a character decodes to (KATAKANA MIDDLE DOT).
constexpr char16_t kDefaultChar = 0x30FB;
// The trails each lead byte's row lists; a trail outside gives kDefaultChar
// unless kPairExceptions says otherwise.
constexpr unsigned char kFirstTrail = 0x40;
constexpr unsigned char kLastTrail = 0xFC;
constexpr std::size_t kRowLength = kLastTrail - kFirstTrail + 1;
// kPairExceptions' value when the lead byte does not take the next byte as
// its trail: the lead gives kDefaultChar alone and the next byte is read anew.
constexpr char16_t kNotATrail = 0xFFFF;

// A non-lead byte's character; for a lead byte, what it gives as the last
// byte of the text.
extern const char16_t kSingleBytes[256];
// 0 for a byte that is not a lead byte, else its row's index + 1.
extern const unsigned char kLeadRow[256];
extern const char16_t* const kRows[];
extern const std::size_t kRowCount;

struct PairException {
    unsigned char lead;
    unsigned char trail;
    char16_t value;
};
extern const PairException kPairExceptions[];
extern const std::size_t kPairExceptionCount;

// Where WideCharToMultiByte does not give the first byte sequence (single
// bytes first, then pairs in order) that decodes to the unit, or '?' when
// none does: Windows' choice among duplicates, and its best-fit mappings.
// bytes: one byte when <= 0xFF, else lead << 8 | trail.
struct EncodeException {
    char16_t unit;
    std::uint16_t bytes;
};
extern const EncodeException kEncodeExceptions[];
extern const std::size_t kEncodeExceptionCount;

}  // namespace cp932_table
}  // namespace kardo_check

#include "check/text/cp932.h"

#include <cstdint>
#include <vector>

#include "check/text/cp932_table.h"

namespace kardo_check {
namespace {

using namespace cp932_table;

// The decoder's value of lead byte `lead` before byte `next`, or kNotATrail.
char16_t PairValue(unsigned char lead, unsigned char next) {
    if (next >= kFirstTrail && next <= kLastTrail) return kRows[kLeadRow[lead] - 1][next - kFirstTrail];
    for (std::size_t i = 0; i < kPairExceptionCount; ++i) {
        if (kPairExceptions[i].lead == lead && kPairExceptions[i].trail == next) return kPairExceptions[i].value;
    }
    return kDefaultChar;
}

// Unit -> bytes (one byte when <= 0xFF, else lead << 8 | trail): the inverse
// of the decoder, first sequence first, then Windows' own choices on top.
std::vector<std::uint16_t> MakeEncodeTable() {
    constexpr std::uint16_t kUnset = 0;
    std::vector<std::uint16_t> table(0x10000, kUnset);
    std::vector<bool> set(0x10000, false);
    const auto offer = [&](char16_t unit, std::uint16_t bytes) {
        if (!set[unit]) {
            set[unit] = true;
            table[unit] = bytes;
        }
    };
    for (unsigned b = 0; b < 256; ++b) {
        if (kLeadRow[b] == 0) offer(kSingleBytes[b], static_cast<std::uint16_t>(b));
    }
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (kLeadRow[lead] == 0) continue;
        for (unsigned t = kFirstTrail; t <= kLastTrail; ++t) {
            offer(kRows[kLeadRow[lead] - 1][t - kFirstTrail], static_cast<std::uint16_t>(lead << 8 | t));
        }
    }
    for (unsigned u = 0; u < 0x10000; ++u) {
        if (!set[u]) table[u] = '?';
    }
    for (std::size_t i = 0; i < kEncodeExceptionCount; ++i) {
        table[kEncodeExceptions[i].unit] = kEncodeExceptions[i].bytes;
    }
    return table;
}

}  // namespace

std::u16string DecodeCp932(std::string_view bytes) {
    std::u16string out;
    DecodeCp932(bytes, out);
    return out;
}

void DecodeCp932(std::string_view bytes, std::u16string& out) {
    // Written in place: a byte gives at most one unit, and out's buffer is
    // kept from one call to the next.
    out.resize(bytes.size());
    char16_t* next = out.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (kLeadRow[b] == 0 || i + 1 == bytes.size()) {
            *next++ = kSingleBytes[b];
            continue;
        }
        const char16_t value = PairValue(b, static_cast<unsigned char>(bytes[i + 1]));
        if (value == kNotATrail) {
            *next++ = kDefaultChar;
        } else {
            *next++ = value;
            ++i;
        }
    }
    out.resize(static_cast<std::size_t>(next - out.data()));
}

std::string EncodeCp932(std::u16string_view text) {
    static const std::vector<std::uint16_t> table = MakeEncodeTable();
    std::string out;
    out.reserve(text.size() * 2);
    // Each code unit on its own, as Windows does for this code page: a
    // surrogate, paired or not, has no character and gives '?'.
    for (const char16_t unit : text) {
        const std::uint16_t bytes = table[unit];
        if (bytes > 0xFF) out += static_cast<char>(bytes >> 8);
        out += static_cast<char>(bytes & 0xFF);
    }
    return out;
}

}  // namespace kardo_check

// The checker's code page 932 against Windows' own conversion (Wine's), in
// both directions: every single byte, every pair of bytes, every UTF-16 code
// unit, some surrogate pairs and random texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "check/text/cp932.h"
#include "hex_text.h"

using namespace kardo_check;
using check_test::Hex;
using check_test::Hex16;

namespace {

constexpr UINT kCodePage = 932;

std::u16string LiveDecode(const std::string& bytes) {
    std::u16string out(bytes.size() + 1, u'\xBDBD');
    const int n = MultiByteToWideChar(kCodePage, 0, bytes.data(), static_cast<int>(bytes.size()),
                                      reinterpret_cast<wchar_t*>(&out[0]), static_cast<int>(out.size()));
    EXPECT_GT(n, 0);
    EXPECT_EQ(out[n], u'\xBDBD');  // nothing written behind the end
    out.resize(n > 0 ? n : 0);
    return out;
}

std::string LiveEncode(const std::u16string& text) {
    std::string out(text.size() * 2 + 1, '\xBD');
    const int n = WideCharToMultiByte(kCodePage, 0, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()),
                                      &out[0], static_cast<int>(out.size()), nullptr, nullptr);
    EXPECT_GT(n, 0);
    EXPECT_EQ(out[n], '\xBD');
    out.resize(n > 0 ? n : 0);
    return out;
}

TEST(Cp932Live, EverySingleByte) {
    for (int b = 0; b < 256; ++b) {
        const std::string bytes(1, static_cast<char>(b));
        ASSERT_EQ(Hex16(DecodeCp932(bytes)), Hex16(LiveDecode(bytes))) << "byte " << Hex(bytes);
    }
}

// A lead byte with every byte after it: the pairs, the invalid trails, and
// the lone lead before a NUL; and any byte before any other.
TEST(Cp932Live, EveryPairOfBytes) {
    int differences = 0;
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const std::string bytes{static_cast<char>(first), static_cast<char>(second)};
            const std::u16string ours = DecodeCp932(bytes), live = LiveDecode(bytes);
            if (ours != live && ++differences <= 10) {
                ADD_FAILURE() << Hex(bytes) << ": ours " << Hex16(ours) << ", Windows " << Hex16(live);
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(Cp932Live, EveryCodeUnit) {
    int differences = 0;
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
        const std::u16string text(1, static_cast<char16_t>(u));
        const std::string ours = EncodeCp932(text), live = LiveEncode(text);
        if (ours != live && ++differences <= 10) {
            ADD_FAILURE() << "U+" << Hex16(text) << ": ours " << Hex(ours) << ", Windows " << Hex(live);
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(Cp932Live, SurrogatePairs) {
    const std::u16string lone = {u'A', static_cast<char16_t>(0xD800), u'B', static_cast<char16_t>(0xDFFF), static_cast<char16_t>(0xD800)};
    for (const std::u16string& t : {std::u16string(u"\U00010000"), std::u16string(u"\U0001F600"), std::u16string(u"\U00020B9F"),
                                    std::u16string(u"\U0010FFFF"), std::u16string(u"A\U0001F600B") + lone}) {
        EXPECT_EQ(Hex(EncodeCp932(t)), Hex(LiveEncode(t))) << Hex16(t);
    }
}

// Whole texts, where a pair's trail is also the next pair's lead.
TEST(Cp932Live, RandomTexts) {
    std::mt19937 random(932);
    for (int i = 0; i < 2000; ++i) {
        std::string bytes(1 + random() % 64, '\0');
        for (char& b : bytes) b = static_cast<char>(i % 2 ? 0x80 + random() % 0x80 : random() % 256);
        ASSERT_EQ(Hex16(DecodeCp932(bytes)), Hex16(LiveDecode(bytes))) << Hex(bytes);
        std::u16string text(1 + random() % 32, u'\0');
        for (char16_t& c : text) c = static_cast<char16_t>(i % 2 ? 0x3000 + random() % 0x7000 : random() % 0x10000);
        ASSERT_EQ(Hex(EncodeCp932(text)), Hex(LiveEncode(text))) << Hex16(text);
    }
}

}  // namespace

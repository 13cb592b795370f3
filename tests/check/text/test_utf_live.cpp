// The checker's UTF-8 against Windows' own (Wine's CP_UTF8): the lossy
// reading as MultiByteToWideChar(CP_UTF8, 0) does it, the strict one as
// MB_ERR_INVALID_CHARS refuses, and the writing as WideCharToMultiByte.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "check/text/utf.h"
#include "hex_text.h"

using namespace kardo_check;
using check_test::Hex;
using check_test::Hex16;

namespace {

// False when the strict reading refuses the bytes.
bool LiveDecode(const std::string& bytes, DWORD flags, std::u16string& out) {
    out.assign(bytes.size() + 1, u'\xBDBD');
    SetLastError(0xdeadbeef);
    const int n = MultiByteToWideChar(CP_UTF8, flags, bytes.data(), static_cast<int>(bytes.size()),
                                      reinterpret_cast<wchar_t*>(&out[0]), static_cast<int>(out.size()));
    if (n <= 0) {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION)) << Hex(bytes);
        out.clear();
        return false;
    }
    out.resize(n);
    return true;
}

std::string LiveEncode(const std::u16string& text) {
    std::string out(text.size() * 3 + 1, '\xBD');
    const int n = WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()),
                                      &out[0], static_cast<int>(out.size()), nullptr, nullptr);
    EXPECT_GT(n, 0);
    out.resize(n > 0 ? n : 0);
    return out;
}

int g_differences;

void Compare(const std::string& bytes) {
    std::u16string live, strict;
    LiveDecode(bytes, 0, live);
    const std::u16string lossy = Utf8ToUtf16Lossy(bytes);
    if (lossy != live && ++g_differences <= 10) {
        ADD_FAILURE() << Hex(bytes) << ": ours " << Hex16(lossy) << ", Windows " << Hex16(live);
    }
    const bool liveValid = LiveDecode(bytes, MB_ERR_INVALID_CHARS, live);
    const bool valid = Utf8ToUtf16(bytes, strict);
    if ((valid != liveValid || strict != live) && ++g_differences <= 10) {
        ADD_FAILURE() << Hex(bytes) << ": strict " << valid << ", Windows " << liveValid;
    }
}

// Every sequence of one and two bytes; three and four bytes with each lead
// byte, every second byte and the bytes around each boundary after it; and
// the same cut short by the end of the text or by a letter.
TEST(Utf8Live, SequencesOfUpToFourBytes) {
    g_differences = 0;
    for (int a = 0; a < 256; ++a) {
        Compare(std::string(1, static_cast<char>(a)));
        for (int b = 0; b < 256; ++b) Compare(std::string{static_cast<char>(a), static_cast<char>(b)});
    }
    const std::vector<int> edges = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2, 0xE0, 0xED, 0xF0, 0xF4, 0xFF};
    for (int a = 0xC0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            for (int c : edges) {
                const std::string three{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
                Compare(three);
                Compare(three + "Z");
                if (a < 0xF0) continue;
                for (int d : edges) Compare(three + static_cast<char>(d));
            }
        }
    }
    EXPECT_EQ(g_differences, 0);
}

TEST(Utf8Live, RandomTexts) {
    g_differences = 0;
    std::mt19937 random(65001);
    for (int i = 0; i < 20000; ++i) {
        std::string bytes(1 + random() % 16, '\0');
        for (char& b : bytes) b = static_cast<char>(0x7E + random() % 0x82);
        Compare(bytes);
    }
    EXPECT_EQ(g_differences, 0);
}

TEST(Utf16ToUtf8Live, EveryCodeUnitAndPairs) {
    int differences = 0;
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
        const std::u16string texts[] = {std::u16string(1, static_cast<char16_t>(u)), std::u16string{u'\xD83D', static_cast<char16_t>(u)},
                                        std::u16string{static_cast<char16_t>(u), u'\xDE00'}};
        for (const auto& text : texts) {
            const std::string ours = Utf16ToUtf8(text), live = LiveEncode(text);
            if (ours != live && ++differences <= 10) ADD_FAILURE() << Hex16(text) << ": ours " << Hex(ours) << ", Windows " << Hex(live);
        }
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace

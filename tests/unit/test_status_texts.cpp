// The status buffers hold the longest text that can occur, whole: a 255-byte
// name with the widest position, a 127-byte directory with ten squares, a
// 127-byte candidate. The lengths are the documented ones, written out, so
// that a buffer that shrinks below its longest text fails here.
#include "core/status_texts.h"

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kLongestName = 255;
constexpr std::size_t kLongestDirectory = 127;
constexpr std::size_t kLongestCandidate = 127;
// Formats into a buffer of the given capacity, as the command does; true
// when the text came out whole (snprintf counts the whole text, cut or not).
template <typename... Args>
bool FitsWhole(std::uint32_t capacity, const char* format, Args... args) {
    std::vector<char> buffer(capacity);
    const int whole = std::snprintf(buffer.data(), buffer.size(), format, args...);
    return whole >= 0 && static_cast<std::uint32_t>(whole) < capacity;
}

TEST(StatusTexts, SearchInfoHoldsTheLongestNameAndPosition) {
    const std::string name(kLongestName, 'N');
    for (int position : {0, 255, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(position);
        EXPECT_TRUE(FitsWhole(kCommandMessageCapacity, kSearchInfoFormat, position, name.c_str()));
    }
}

TEST(StatusTexts, ProgressHoldsTheLongestDirectoryWithTenSquares) {
    const std::string directory(kLongestDirectory, 'D');
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(FitsWhole(kCommandMessageCapacity, kProgressFormats[ProgressFormatIndex(k)], directory.c_str()));
    }
}

TEST(StatusTexts, ProgressShowsOneToTenSquaresTwice) {
    // ﾃｷｽﾄ検索中, then the squares □ (0x81 0xA0), then ':'.
    const std::string prefix = "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5\x92\x86";
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE(k);
        std::string expected = prefix;
        for (int i = 0; i < (k - 1) % 10 + 1; ++i) expected += "\x81\xA0";
        expected += ":X";
        char text[512];
        std::snprintf(text, sizeof text, kProgressFormats[ProgressFormatIndex(k)], "X");
        EXPECT_EQ(std::string(text), expected);
    }
}

TEST(StatusTexts, OutcomesHoldTheLongestCandidate) {
    const std::string candidate(kLongestCandidate, 'C');
    for (const char* format : {kFoundFormat, kNotFoundFormat}) {
        EXPECT_TRUE(FitsWhole(kCandidateMessageCapacity, format, candidate.c_str()));
    }
}

}  // namespace

// The status buffers hold the longest text that can occur, whole.
#include "core/status_texts.h"

#include <climits>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

// snprintf's count is the whole text's length, cut or not.
int FormattedLength(const char* format, const std::string& text) {
    return std::snprintf(nullptr, 0, format, text.c_str());
}

TEST(StatusTexts, SearchInfoHoldsTheLongestNameAndPosition) {
    const std::string name(kNameCapacity - 1, 'N');
    for (int position : {0, 255, INT_MIN}) {
        SCOPED_TRACE(position);
        const int length = std::snprintf(nullptr, 0, kSearchInfoFormat, position, name.c_str());
        EXPECT_LT(static_cast<std::uint32_t>(length), kCommandMessageCapacity);
    }
    EXPECT_EQ(static_cast<std::uint32_t>(std::snprintf(nullptr, 0, kSearchInfoFormat, INT_MIN, name.c_str())),
              kSearchInfoCapacity - 1);
}

TEST(StatusTexts, ProgressHoldsTheLongestDirectoryWithTenSquares) {
    const std::string directory(kLongDirectoryCapacity - 1, 'D');
    for (int k = 1; k <= kDirectoryCount; ++k) {
        SCOPED_TRACE(k);
        const char* format = kProgressFormats[ProgressFormatIndex(k)];
        // N(k) squares of two bytes each, between the prefix and ':'.
        const int squares = k <= kProgressFormatCount ? k : k - kProgressFormatCount;
        EXPECT_EQ(FormattedLength(format, ""), FormattedLength(kProgressFormats[0], "") + 2 * (squares - 1));
        EXPECT_LT(static_cast<std::uint32_t>(FormattedLength(format, directory)), kCommandMessageCapacity);
    }
    EXPECT_EQ(static_cast<std::uint32_t>(FormattedLength(kProgressFormats[kProgressFormatCount - 1], directory)),
              kProgressCapacity - 1);
}

TEST(StatusTexts, OutcomesHoldTheLongestCandidate) {
    const std::string candidate(kCandidateCapacity - 1, 'C');
    for (const char* format : {kFoundFormat, kNotFoundFormat}) {
        EXPECT_EQ(static_cast<std::uint32_t>(FormattedLength(format, candidate)), kCandidateMessageCapacity - 1);
    }
}

}  // namespace

// CopyBounded and AppendBounded against the Windows string functions that
// keep the same contract, on random cases.
#include <windows.h>
#include <strsafe.h>

#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/bounded_string.h"
#include "plugin_test_support.h"

using plugin_test::kPoison;

namespace {

// Runs the project's copy and append and their strsafe counterparts on pairs of buffers that start
// out byte for byte equal, then compares result codes and buffer contents. Comparing all 48 bytes,
// not just the text, also exposes a write behind the terminator or the capacity. Both generators
// have fixed seeds, so a reported case number can be reached again by rerunning the same build.
constexpr int kCases = 5000;
constexpr std::size_t kBufferSize = 48;

std::string RandomText(std::mt19937& random, std::size_t maxLength) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(random), '\0');
    // Zero is left out of the range, so c_str() yields the full drawn length.
    for (char& c : text) c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
    return text;
}

// A destination of random bytes, terminated at a random place or not at all.
void FillDestination(std::mt19937& random, char* buffer) {
    for (std::size_t i = 0; i < kBufferSize; ++i) {
        buffer[i] = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
    }
    // Draws 0 to 56: the nine values from 48 up write no terminator at all.
    const std::size_t end = std::uniform_int_distribution<std::size_t>(0, kBufferSize + 8)(random);
    if (end < kBufferSize) buffer[end] = '\0';
}

TEST(BoundedStringAgainstStrsafe, CopyAgreesOnRandomCases) {
    std::mt19937 random(20261218);
    for (int i = 0; i < kCases; ++i) {
        const std::uint32_t capacity = std::uniform_int_distribution<std::uint32_t>(1, kBufferSize)(random);
        // Up to 52 bytes, so even the largest capacity, 48, meets sources that must be cut.
        const std::string source = RandomText(random, kBufferSize + 4);
        char ours[kBufferSize], theirs[kBufferSize];
        std::memset(ours, kPoison, sizeof ours);
        std::memset(theirs, kPoison, sizeof theirs);
        const BoundedResult a = CopyBounded(ours, capacity, source.c_str());
        const HRESULT b = StringCchCopyA(theirs, capacity, source.c_str());
        // The cast compares plain numbers, so BoundedResult's values have to equal the HRESULT
        // codes.
        ASSERT_EQ(a, static_cast<BoundedResult>(b)) << "case " << i << " capacity " << capacity;
        ASSERT_EQ(std::memcmp(ours, theirs, sizeof ours), 0) << "case " << i;
    }
}

TEST(BoundedStringAgainstStrsafe, AppendAgreesOnRandomCases) {
    std::mt19937 random(1041);
    int unterminated = 0;
    for (int i = 0; i < kCases; ++i) {
        const std::uint32_t capacity = std::uniform_int_distribution<std::uint32_t>(1, kBufferSize)(random);
        const std::string source = RandomText(random, kBufferSize / 2);
        char ours[kBufferSize], theirs[kBufferSize];
        FillDestination(random, ours);
        std::memcpy(theirs, ours, sizeof ours);
        // Taken before the append changes the buffer, and over capacity only: a zero at index 20
        // with capacity 10 counts as unterminated.
        const bool terminated = std::memchr(ours, '\0', capacity) != nullptr;
        const BoundedResult a = AppendBounded(ours, capacity, source.c_str());
        const HRESULT b = StringCchCatA(theirs, capacity, source.c_str());
        ASSERT_EQ(a, static_cast<BoundedResult>(b)) << "case " << i << " capacity " << capacity;
        if (terminated) {
            ASSERT_EQ(std::memcmp(ours, theirs, sizeof ours), 0) << "case " << i;
        } else {
            ++unterminated;  // strsafe may empty the destination here; ours leaves it untouched
        }
    }
    // Keeps the test from passing without ever reaching the unterminated branch, should
    // FillDestination change.
    EXPECT_GT(unterminated, 0) << "the random destinations never lacked a terminator";
}

}  // namespace

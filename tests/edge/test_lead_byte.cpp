// The table-free lead-byte test of the pure core (the native build's) against
// the system's IsDBCSLeadByte, which the DLL uses: they must agree on every
// byte under code page 932, or the native tests would test another walk.
#include <windows.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/ansi_text.h"
#include "win32/ansi_lead_byte.h"

namespace {

constexpr UINT kShiftJis = 932;

TEST(LeadByte, ShiftJisRangesAgreeWithTheSystemForEveryByte) {
    ASSERT_EQ(GetACP(), kShiftJis);
    std::string disagreements;
    int leadBytes = 0;
    for (int value = 0; value <= 0xFF; ++value) {
        const BYTE byte = static_cast<BYTE>(value);
        const bool system = IsDBCSLeadByte(byte) != FALSE;
        leadBytes += system ? 1 : 0;
        if (IsShiftJisLeadByte(byte) != system || IsAnsiLeadByte(byte) != system ||
            (IsDBCSLeadByteEx(kShiftJis, byte) != FALSE) != system) {
            char hex[8];
            std::snprintf(hex, sizeof hex, " 0x%02X", value);
            disagreements += hex;
        }
    }
    EXPECT_EQ(disagreements, "") << "bytes on which the tests disagree";
    // 0x81-0x9F and 0xE0-0xFC.
    EXPECT_EQ(leadBytes, 31 + 29);
}

}  // namespace

// The checker's upcase table against Windows' own (Wine's
// RtlUpcaseUnicodeChar), over the whole BMP.
#include <windows.h>

#include <gtest/gtest.h>

#include "check/windows/windows_case.h"

extern "C" WCHAR NTAPI RtlUpcaseUnicodeChar(WCHAR c);

namespace {

TEST(WindowsCaseLive, EveryCodeUnit) {
    int differences = 0;
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
        const unsigned ours = kardo_check::UpcaseAsWindows(static_cast<char16_t>(u));
        const unsigned live = RtlUpcaseUnicodeChar(static_cast<WCHAR>(u));
        if (ours != live && ++differences <= 10) ADD_FAILURE() << std::hex << "U+" << u << ": ours " << ours << ", Windows " << live;
    }
    EXPECT_EQ(differences, 0);
}

// Two names that Windows takes for one, and two it does not, as the file
// system's own comparison says (CompareStringOrdinal, ignoring case).
TEST(WindowsCaseLive, NamesAsTheSystemComparesThem) {
    const wchar_t* pairs[][2] = {{L"copy.cpy", L"COPY.CPY"}, {L"\u00e9t\u00e9", L"\u00c9T\u00c9"}, {L"\u03c3", L"\u03a3"},
                                 {L"\u03c2", L"\u03a3"},     {L"stra\u00dfe", L"STRASSE"},       {L"\uff41", L"\uff21"},
                                 {L"\u0131", L"I"},          {L"\u017f", L"S"},                  {L"\u0430\u0431", L"\u0410\u0411"}};
    for (const auto& pair : pairs) {
        const bool live = CompareStringOrdinal(pair[0], -1, pair[1], -1, TRUE) == CSTR_EQUAL;
        EXPECT_EQ(kardo_check::EqualIgnoringCaseAsWindows(reinterpret_cast<const char16_t*>(pair[0]),
                                                         reinterpret_cast<const char16_t*>(pair[1])),
                  live);
    }
}

}  // namespace

/*
 * Upcases UTF-16 units by binary search in a sorted table of ranges, and compares names through
 * the result.
 */
#include "check/windows/windows_case.h"

#include <algorithm>

#include "check/windows/windows_case_table.h"

namespace kardo_check {

using windows_case_table::kUpcaseRangeCount;
using windows_case_table::kUpcaseRanges;
using windows_case_table::UpcaseRange;

char16_t UpcaseTableAsWindows(char16_t c) {
    const UpcaseRange* end = kUpcaseRanges + kUpcaseRangeCount;
    const UpcaseRange* range =
        std::upper_bound(kUpcaseRanges, end, c, [](char16_t unit, const UpcaseRange& r) { return unit < r.first; });
    // The search gives the first range that starts beyond c, so only the one before it can hold c.
    if (range == kUpcaseRanges) return c;
    --range;
    // With a step of 2, every second unit between first and last stays as it is.
    if (c > range->last || (c - range->first) % range->step != 0) return c;
    // The cast wraps the sum, so a delta of 0xFFE0 subtracts 0x20.
    return static_cast<char16_t>(c + range->delta);
}

bool EqualIgnoringCaseAsWindows(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && UpcaseAsWindows(a[i]) != UpcaseAsWindows(b[i])) return false;
    }
    return true;
}

}  // namespace kardo_check

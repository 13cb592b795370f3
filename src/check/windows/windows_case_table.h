// Windows' upcase table, as src/check/tools/generate_tables.cpp prints it
// from RtlUpcaseUnicodeChar over the BMP (windows_case_table.cpp, generated).
#pragma once

#include <cstddef>
#include <cstdint>

namespace kardo_check {
namespace windows_case_table {

// The units first, first + step, ... up to last upcase to unit + delta
// (mod 2^16); every unit in no range upcases to itself. Sorted by first,
// not overlapping.
struct UpcaseRange {
    char16_t first;
    char16_t last;
    std::uint16_t step;
    std::uint16_t delta;
};
extern const UpcaseRange kUpcaseRanges[];
extern const std::size_t kUpcaseRangeCount;

}  // namespace windows_case_table
}  // namespace kardo_check

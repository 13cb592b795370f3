/*
 * Answers the picture and info queries by scanning constant tables from the top and taking the
 * first row that fits. The mask colour needs no table: it follows from the same colour-depth bits
 * that select the rows.
 */
#include "bitmap_choice.h"

#include <cstddef>

#include "editor_interface/host_protocol.h"
#include "resources/resource.h"

namespace {

// The first row whose bits under `mask` equal `value` decides.
struct BitmapRow {
    std::uint32_t mask;
    std::uint32_t value;
    std::uint32_t small;  // 16 x 16
    std::uint32_t large;  // 24 x 24
};

constexpr std::uint32_t kTrueChoice = kBitmapTrueColour | kBitmapDisabled | kBitmapOpen;
constexpr std::uint32_t k256Choice = kBitmapTrueColour | kBitmap256Colours | kBitmapDisabled | kBitmapOpen;

// Order matters. True-colour rows come first and do not test the 256-colour bit, so true colour
// wins when both are set. The disabled rows leave the open bit out of their mask, so disabled and
// open together give the disabled picture.
constexpr BitmapRow kBitmapRows[] = {
    {kBitmapTrueColour | kBitmapDisabled, kBitmapTrueColour | kBitmapDisabled, IDB_TRUE_DISABLED_16,
     IDB_TRUE_DISABLED_24},
    {kTrueChoice, kBitmapTrueColour | kBitmapOpen, IDB_TRUE_OPEN_16, IDB_TRUE_OPEN_24},
    {kTrueChoice, kBitmapTrueColour, IDB_TRUE_16, IDB_TRUE_24},
    {kBitmapTrueColour | kBitmap256Colours | kBitmapDisabled, kBitmap256Colours | kBitmapDisabled,
     IDB_256_DISABLED_16, IDB_256_DISABLED_24},
    {k256Choice, kBitmap256Colours | kBitmapOpen, IDB_256_OPEN_16, IDB_256_OPEN_24},
    {k256Choice, kBitmap256Colours, IDB_256_16, IDB_256_24},
    // 16 colours: the disabled and open bits are not looked at.
    {kBitmapTrueColour | kBitmap256Colours, 0, IDB_COMMAND_16, IDB_COMMAND_24},
};

struct InfoRow {
    std::uint32_t index;
    std::uint32_t value;
};

constexpr InfoRow kInfoRows[] = {
    {1, 1}, {2, 7000}, {3, 6000}, {4, 1}, {5, 0}, {6, 1},
};

}  // namespace

std::uint32_t ChooseBitmap(std::uint32_t flags) {
    for (const BitmapRow& row : kBitmapRows) {
        // No mask holds kBitmapLarge, so size never affects which row matches.
        if ((flags & row.mask) == row.value) return (flags & kBitmapLarge) ? row.large : row.small;
    }
    return IDB_COMMAND_16;  // not reached: the last row takes every remaining case
}

std::uint32_t ChooseMaskColour(std::uint32_t flags) {
    return (flags & (kBitmapTrueColour | kBitmap256Colours)) ? kBitmapMaskColour : 0;
}

std::uint32_t InfoValue(std::uint32_t index) {
    for (const InfoRow& row : kInfoRows) {
        if (row.index == index) return row.value;
    }
    // Index 5 also gives 0, so a caller cannot tell it from an unknown index.
    return 0;
}

// The answers to the editor's bitmap, mask-colour and info queries: tables
// of data, looked up without any Windows call. Pure.
#pragma once
#include <cstdint>

// Bits of the editor's bitmap flags that the choice looks at; the rest are
// ignored.
constexpr std::uint32_t kBitmapLarge = 0x1;        // 24 x 24; clear: 16 x 16
constexpr std::uint32_t kBitmap256Colours = 0x10;
constexpr std::uint32_t kBitmapTrueColour = 0x20;  // wins over kBitmap256Colours
constexpr std::uint32_t kBitmapDisabled = 0x100;   // only with a colour bit
constexpr std::uint32_t kBitmapOpen = 0x200;       // only with a colour bit; kBitmapDisabled wins

// The grey ground of the 256-colour and true-colour pictures.
constexpr std::uint32_t kBitmapMaskColour = 0x808080;

// The bitmap resource id (101 to 114) for the flags.
std::uint32_t ChooseBitmap(std::uint32_t flags);
// The transparent colour of the bitmap that ChooseBitmap gives, or 0.
std::uint32_t ChooseMaskColour(std::uint32_t flags);
// The number the editor asks for with the info query; 0 for unknown indexes.
std::uint32_t InfoValue(std::uint32_t index);

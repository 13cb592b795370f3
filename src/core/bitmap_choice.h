// The answers to the editor's bitmap, mask-colour and info queries: tables
// of data, looked up without any Windows call. Pure.
#pragma once
#include <cstdint>

// The grey ground of the 256-colour and true-colour pictures.
constexpr std::uint32_t kBitmapMaskColour = 0x808080;

// The bitmap resource id (101 to 114) for the editor's bitmap flags, whose
// bits are named with the editor's other numbers (host_protocol.h).
std::uint32_t ChooseBitmap(std::uint32_t flags);
// The transparent colour of the bitmap that ChooseBitmap gives, or 0.
std::uint32_t ChooseMaskColour(std::uint32_t flags);
// The number the editor asks for with the info query; 0 for unknown indexes.
std::uint32_t InfoValue(std::uint32_t index);

// Bounded copy and append into fixed-size byte buffers. Pure: no Windows
// header, so the same code builds natively for sanitizers and fuzzing.
#pragma once
#include <cstdint>

// Windows result codes, in the 32-bit form Windows uses for them.
using BoundedResult = std::int32_t;
constexpr BoundedResult kBoundedOk = 0;
constexpr BoundedResult kBoundedInvalidArgument = static_cast<BoundedResult>(0x80070057u);
constexpr BoundedResult kBoundedTruncated = static_cast<BoundedResult>(0x8007007Au);

// Capacities above this are rejected, as the Windows string functions do.
constexpr std::uint32_t kMaxBoundedCapacity = 0x7FFFFFFFu;

// Copies source into destination, cutting it to capacity - 1 bytes when it
// does not fit. Capacity counts bytes, terminator included.
BoundedResult CopyBounded(char* destination, std::uint32_t capacity, const char* source);

// Appends source behind the text already in destination, with the same cut.
// Writes nothing when destination has no terminator within capacity.
BoundedResult AppendBounded(char* destination, std::uint32_t capacity, const char* source);

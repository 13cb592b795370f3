#include "bounded_string.h"

namespace {

// What copy and append share once the capacity is checked and the end of
// the text found: copy while room remains, then terminate; when the room ran
// out first, the last byte copied gives way to the terminator and the result
// says the text was cut.
BoundedResult CopyWithinCapacity(char* destination, std::uint32_t capacity, const char* source) {
    BoundedResult result = kBoundedOk;
    while (capacity != 0 && *source != '\0') {
        *destination++ = *source++;
        --capacity;
    }
    if (capacity == 0) {
        --destination;
        result = kBoundedTruncated;
    }
    *destination = '\0';
    return result;
}

}  // namespace

BoundedResult CopyBounded(char* destination, std::uint32_t capacity, const char* source) {
    if (capacity == 0 || capacity > kMaxBoundedCapacity) return kBoundedInvalidArgument;
    return CopyWithinCapacity(destination, capacity, source);
}

BoundedResult AppendBounded(char* destination, std::uint32_t capacity, const char* source) {
    if (capacity > kMaxBoundedCapacity) return kBoundedInvalidArgument;
    std::uint32_t cchDestLength = 0;
    while (cchDestLength < capacity && destination[cchDestLength] != '\0') ++cchDestLength;
    if (cchDestLength == capacity) return kBoundedInvalidArgument;
    return CopyWithinCapacity(destination + cchDestLength, capacity - cchDestLength, source);
}

/*
 * Falls back to the default unless data was read, which is terminated in place.
 */
#include "stored_setting.h"

BoundedResult SettleEntry(char* entry, std::uint32_t capacity, const char* defaultText, StoredValue value,
                          std::uint32_t size) {
    if (value != StoredValue::kRead) return CopyBounded(entry, capacity, defaultText);
    if (capacity == 0 || capacity > kMaxBoundedCapacity) return kBoundedInvalidArgument;
    // With capacity 6, size 3 ends at index 3, size 6 at index 5.
    entry[size < capacity ? size : capacity - 1] = '\0';
    return kBoundedOk;
}

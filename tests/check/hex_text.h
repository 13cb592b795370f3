// Bytes and UTF-16 units as hex, so that a failed comparison of converted
// text shows what differs.
#pragma once

#include <cstdio>
#include <string>

namespace check_test {

inline std::string Hex(const std::string& bytes) {
    std::string out;
    char buffer[4];
    for (const unsigned char b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", b);
        out += buffer;
    }
    return out;
}

inline std::string Hex16(const std::u16string& text) {
    std::string out;
    char buffer[8];
    for (const char16_t c : text) {
        std::snprintf(buffer, sizeof buffer, "%04X ", static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

}  // namespace check_test

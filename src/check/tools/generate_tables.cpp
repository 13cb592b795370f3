// Prints the checker's tables from Windows' own conversions, as C++ source:
//
//   kardo-check-tables cp932 > src/check/text/cp932_table.cpp
//   kardo-check-tables case  > src/check/windows/windows_case_table.cpp
//
// Run under Wine (scripts/wine-run, code page 932), whose conversions are
// Windows' published tables. It checks each assumption the compact form
// makes and fails, printing nothing usable, when one does not hold.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "check/text/cp932_table.h"

extern "C" WCHAR NTAPI RtlUpcaseUnicodeChar(WCHAR c);

namespace {

using kardo_check::cp932_table::kFirstTrail;
using kardo_check::cp932_table::kLastTrail;

constexpr UINT kCodePage = 932;
constexpr wchar_t kDefaultChar = kardo_check::cp932_table::kDefaultChar;
constexpr wchar_t kNotATrail = kardo_check::cp932_table::kNotATrail;

[[noreturn]] void Fail(const char* what, unsigned value) {
    std::fprintf(stderr, "generate_tables: %s (0x%X)\n", what, value);
    std::exit(1);
}

std::wstring Decode(const std::string& bytes) {
    wchar_t out[8];
    const int n = MultiByteToWideChar(kCodePage, 0, bytes.data(), static_cast<int>(bytes.size()), out, 8);
    if (n <= 0) Fail("MultiByteToWideChar failed", static_cast<unsigned char>(bytes[0]));
    return std::wstring(out, n);
}

std::string Encode(wchar_t unit) {
    char out[8];
    const int n = WideCharToMultiByte(kCodePage, 0, &unit, 1, out, 8, nullptr, nullptr);
    if (n <= 0) Fail("WideCharToMultiByte failed", unit);
    return std::string(out, n);
}

// One character of a C++ u"" literal; when a hex escape came before
// (afterHexEscape) and this character would continue it, the literal is
// ended and a new one begun first.
void PutCharacter(std::string& line, wchar_t c, bool& afterHexEscape) {
    char buffer[16];
    const bool hexDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (afterHexEscape && hexDigit) line += "\" u\"";
    afterHexEscape = false;
    if (c < 0xA0 || c == '"' || c == '\\') {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            line += static_cast<char>(c);
        } else {
            std::snprintf(buffer, sizeof buffer, "\\x%X", static_cast<unsigned>(c));
            line += buffer;
            afterHexEscape = true;
        }
    } else if (c == 0x3000 || (c >= 0xE000 && c <= 0xF8FF)) {
        // Blanks and private-use characters show nothing: written as numbers.
        std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
        line += buffer;
    } else {
        char utf8[8];
        const int n = WideCharToMultiByte(CP_UTF8, 0, &c, 1, utf8, sizeof utf8, nullptr, nullptr);
        line.append(utf8, n);
    }
}

void PrintCp932() {
    bool lead[256] = {};
    wchar_t single[256];
    for (int b = 0; b < 256; ++b) {
        lead[b] = IsDBCSLeadByteEx(kCodePage, static_cast<BYTE>(b)) != FALSE;
        const std::wstring alone = Decode(std::string(1, static_cast<char>(b)));
        if (alone.size() != 1) Fail("a single byte gave more than one character", b);
        single[b] = alone[0];
        if (lead[b] && single[b] != kDefaultChar) Fail("a lone lead byte did not give the default character", b);
    }

    std::vector<int> leads;
    std::vector<std::wstring> rows;
    struct PairException { int lead, trail; wchar_t value; };
    std::vector<PairException> pairExceptions;
    for (int b = 0; b < 256; ++b) {
        if (!lead[b]) continue;
        leads.push_back(b);
        std::wstring row;
        for (int t = 0; t < 256; ++t) {
            const std::wstring pair = Decode(std::string{static_cast<char>(b), static_cast<char>(t)});
            wchar_t value;
            if (pair.size() == 1) {
                value = pair[0];
            } else if (pair.size() == 2 && pair[0] == kDefaultChar && pair[1] == single[t]) {
                value = kNotATrail;
            } else {
                Fail("a pair gave neither one character nor the lead alone and the trail", b << 8 | t);
            }
            if (t >= kFirstTrail && t <= kLastTrail) {
                if (value == kNotATrail) Fail("a trail inside the rows' range was not taken", b << 8 | t);
                row += value;
            } else if (value != kDefaultChar) {
                pairExceptions.push_back({b, t, value});
            }
        }
        rows.push_back(row);
    }

    // The encoder the checker derives: the first sequence that decodes to the
    // unit, single bytes first, then the rows in order; '?' when none does.
    std::map<wchar_t, std::uint16_t> derived;
    for (int b = 0; b < 256; ++b) {
        if (!lead[b]) derived.emplace(single[b], static_cast<std::uint16_t>(b));
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int t = kFirstTrail; t <= kLastTrail; ++t) {
            derived.emplace(rows[r][t - kFirstTrail], static_cast<std::uint16_t>(leads[r] << 8 | t));
        }
    }
    std::vector<std::pair<wchar_t, std::uint16_t>> encodeExceptions;
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
        const std::string bytes = Encode(static_cast<wchar_t>(u));
        std::uint16_t live;
        if (bytes.size() == 1) {
            live = static_cast<unsigned char>(bytes[0]);
        } else if (bytes.size() == 2 && lead[static_cast<unsigned char>(bytes[0])]) {
            live = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]));
        } else {
            Fail("WideCharToMultiByte gave neither one byte nor a pair", u);
        }
        const auto found = derived.find(static_cast<wchar_t>(u));
        const std::uint16_t expected = found != derived.end() ? found->second : '?';
        if (live != expected) encodeExceptions.push_back({static_cast<wchar_t>(u), live});
    }

    std::printf(
        "// Windows' code page 932, generated by src/check/tools/generate_tables.cpp\n"
        "// from Windows' conversion as Wine implements it (MultiByteToWideChar and\n"
        "// WideCharToMultiByte, code page 932, flags 0). Do not edit; remake it with\n"
        "//   cmake --build --preset windows --target kardo-check-tables\n"
        "//   scripts/wine-run build/windows/bin/kardo-check-tables.exe cp932 > src/check/text/cp932_table.cpp\n"
        "#include \"check/text/cp932_table.h\"\n\n"
        "namespace kardo_check {\nnamespace cp932_table {\n\n");
    std::printf("const char16_t kSingleBytes[256] = {\n");
    for (int b = 0; b < 256; ++b) {
        std::printf("%s0x%04X,%s", b % 8 == 0 ? "    " : " ", static_cast<unsigned>(single[b]), b % 8 == 7 ? "\n" : "");
    }
    std::printf("};\n\nconst unsigned char kLeadRow[256] = {\n");
    for (int b = 0, row = 0; b < 256; ++b) {
        std::printf("%s%d,%s", b % 16 == 0 ? "    " : " ", lead[b] ? ++row : 0, b % 16 == 15 ? "\n" : "");
    }
    std::printf("};\n\n// Trails 0x%02X-0x%02X of each lead byte's row.\nconst char16_t* const kRows[] = {\n", kFirstTrail, kLastTrail);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        char leadText[8];
        std::snprintf(leadText, sizeof leadText, "%02X", leads[r]);
        std::string line = std::string("    /* ") + leadText + " */ u\"";
        bool afterHexEscape = false;
        for (wchar_t c : rows[r]) PutCharacter(line, c, afterHexEscape);
        line += "\",\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    std::printf("};\nconst std::size_t kRowCount = %u;\n\n", static_cast<unsigned>(rows.size()));
    std::printf("const PairException kPairExceptions[] = {\n");
    for (const auto& e : pairExceptions) {
        std::printf("    {0x%02X, 0x%02X, 0x%04X},\n", e.lead, e.trail, static_cast<unsigned>(e.value));
    }
    std::printf("};\nconst std::size_t kPairExceptionCount = %u;\n\n", static_cast<unsigned>(pairExceptions.size()));
    std::printf("const EncodeException kEncodeExceptions[] = {\n");
    for (std::size_t i = 0; i < encodeExceptions.size(); ++i) {
        std::printf("%s{0x%04X, 0x%04X},%s", i % 4 == 0 ? "    " : " ", static_cast<unsigned>(encodeExceptions[i].first),
                    static_cast<unsigned>(encodeExceptions[i].second), i % 4 == 3 ? "\n" : "");
    }
    if (encodeExceptions.size() % 4 != 0) std::printf("\n");
    std::printf("};\nconst std::size_t kEncodeExceptionCount = %u;\n\n", static_cast<unsigned>(encodeExceptions.size()));
    std::printf("}  // namespace cp932_table\n}  // namespace kardo_check\n");
}

void PrintCase() {
    std::vector<std::uint16_t> delta(0x10000);
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
        delta[u] = static_cast<std::uint16_t>(RtlUpcaseUnicodeChar(static_cast<WCHAR>(u)) - u);
    }
    std::printf(
        "// Windows' upcase table for file names, generated by\n"
        "// src/check/tools/generate_tables.cpp from RtlUpcaseUnicodeChar over the BMP\n"
        "// as Wine implements it. Do not edit; remake it with\n"
        "//   cmake --build --preset windows --target kardo-check-tables\n"
        "//   scripts/wine-run build/windows/bin/kardo-check-tables.exe case > src/check/windows/windows_case_table.cpp\n"
        "#include \"check/windows/windows_case_table.h\"\n\n"
        "namespace kardo_check {\nnamespace windows_case_table {\n\n"
        "const UpcaseRange kUpcaseRanges[] = {\n");
    unsigned count = 0;
    for (unsigned u = 0; u <= 0xFFFF;) {
        if (delta[u] == 0) {
            ++u;
            continue;
        }
        unsigned last = u;
        while (last + 1 <= 0xFFFF && delta[last + 1] == delta[u]) ++last;
        unsigned step = 1;
        if (last == u) {
            // Pairs of capital and small letters side by side: every other unit.
            while (last + 2 <= 0xFFFF && delta[last + 1] == 0 && delta[last + 2] == delta[u]) last += 2;
            if (last != u) step = 2;
        }
        std::printf("    {0x%04X, 0x%04X, %u, 0x%04X},\n", u, last, step, static_cast<unsigned>(delta[u]));
        ++count;
        u = last + 1;
    }
    std::printf("};\nconst std::size_t kUpcaseRangeCount = %u;\n\n", count);
    std::printf("}  // namespace windows_case_table\n}  // namespace kardo_check\n");
}

}  // namespace

int main(int argc, char** argv) {
    // The tables are UTF-8 source with LF line ends, whatever the console.
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc == 2 && std::string(argv[1]) == "cp932") {
        PrintCp932();
    } else if (argc == 2 && std::string(argv[1]) == "case") {
        PrintCase();
    } else {
        std::fprintf(stderr, "usage: kardo-check-tables cp932|case\n");
        return 2;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

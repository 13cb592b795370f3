// A .reg file of any bytes, decoded by its mark and read for the plug-in's
// key, then settled into the settings as the store would: a refusal names a
// line of the file and says why; a reading holds each value once, its data
// as its form gives it, and nothing when the key is not there; reading
// again into what the first reading left gives the same; every settled
// entry ends within its capacity.
//
// Input: the file's bytes, at most kMaxBytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "check/settings/check_settings.h"
#include "check/settings/reg_file.h"
#include "check/windows/windows_case.h"
#include "core/settings_table.h"
#include "fuzz_check.h"

namespace {

using namespace kardo_check;

constexpr std::size_t kMaxBytes = 16384;

// Lines as the reader counts them: ending at CR LF, LF or CR.
std::size_t LineCount(std::u16string_view text) {
    std::size_t lines = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        ++lines;
        while (i < text.size() && text[i] != u'\r' && text[i] != u'\n') ++i;
        if (i < text.size() && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        if (i < text.size()) ++i;
    }
    return lines;
}

bool SameValues(const RegKeyValues& a, const RegKeyValues& b) {
    if (a.keyFound != b.keyFound || a.values.size() != b.values.size()) return false;
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        const RegValue& x = a.values[i];
        const RegValue& y = b.values[i];
        if (x.name != y.name || x.type != y.type || x.text != y.text || x.bytes != y.bytes || x.isText != y.isText) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxBytes) size = kMaxBytes;
    const RegFileText file = DecodeRegFileBytes(std::string_view(reinterpret_cast<const char*>(data), size));

    RegKeyValues key;
    RegParseError error;
    const bool read = ReadRegKey(file.text, RegFileSettingsKey(), file.stringBytes, key, error);
    if (!read) {
        FUZZ_CHECK(error.line >= 1 && error.line <= (LineCount(file.text) > 0 ? LineCount(file.text) : 1));
        FUZZ_CHECK(!error.message.empty());
        return 0;
    }

    if (!key.keyFound) FUZZ_CHECK(key.values.empty());
    for (std::size_t i = 0; i < key.values.size(); ++i) {
        const RegValue& value = key.values[i];
        if (value.isText) {
            FUZZ_CHECK(value.type == kRegSz && value.bytes.empty());
        } else {
            FUZZ_CHECK(value.text.empty());
            // ANSI string data reach the registry as UTF-16.
            if (file.stringBytes == RegStringBytes::kAnsi && IsRegStringType(value.type)) FUZZ_CHECK(value.bytes.size() % 2 == 0);
        }
        for (std::size_t j = i + 1; j < key.values.size(); ++j) {
            FUZZ_CHECK(!(value.name.size() == key.values[j].name.size() &&
                         EqualIgnoringCaseAsWindows(value.name, key.values[j].name)));
        }
    }

    RegKeyValues again = key;
    again.values.push_back(RegValue{u"left over", kRegSz, u"x", {}, true});
    RegParseError secondError;
    FUZZ_CHECK(ReadRegKey(file.text, RegFileSettingsKey(), file.stringBytes, again, secondError));
    FUZZ_CHECK(SameValues(key, again));

    SearchSettingsBlock block;
    std::memset(&block, 0xBD, sizeof block);
    std::vector<std::string> notes;
    SettingsFromKey(key, block, notes);
    FUZZ_CHECK(notes.size() <= kSettingCount);
    for (std::size_t row = 0; row < kSettingCount; ++row) {
        FUZZ_CHECK(std::memchr(SettingEntry(block, row), 0, kSettingRows[row].capacity) != nullptr);
    }
    for (const RegValue& value : key.values) AnsiReadOfValue(value);
    return 0;
}

/*
 * Reads plug-in settings from an exported registry file or from NAME=VALUE arguments, and writes
 * the entries out again as text. A file's bytes are decoded to UTF-16, parsed for the one settings
 * key, and each row of kSettingRows is then settled from its value as an ANSI registry read would
 * return it. An override is parsed and checked first and applied later, so ApplySettingOverride
 * relies on the row and length that ParseSettingOverride has accepted. Entries are held in code
 * page 932 with a fixed capacity in bytes, which is why sizes are compared after encoding.
 */
#include "check/settings/check_settings.h"

#include <cstring>
#include <utility>

#include "check/text/ascii_case.h"
#include "check/text/cp932.h"
#include "check/text/display_text.h"
#include "check/text/language.h"
#include "check/io/read_file.h"
#include "check/text/utf.h"
#include "check/windows/windows_case.h"
#include "core/bounded_string.h"
#include "core/settings_key.h"

namespace kardo_check {

namespace {

// substr stops at the end of the bytes, so input shorter than the mark compares unequal and is not
// read past its end.
bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

// The data as the registry stores it: "..." text as UTF-16 LE with its
// terminator, as reg import writes it.
std::vector<unsigned char> StoredBytes(const RegValue& value) {
    if (!value.isText) return value.bytes;
    std::vector<unsigned char> bytes;
    AppendUtf16Le(value.text, bytes);
    // Two zero bytes make one UTF-16 unit: "AB" is stored as 41 00 42 00 00 00.
    bytes.resize(bytes.size() + 2, 0);  // the terminator, one zero code unit
    return bytes;
}

const RegValue* FindValue(const RegKeyValues& key, const char* valueName) {
    std::u16string name;
    // Each char is widened to one UTF-16 unit, which is right only while the value names are
    // ASCII.
    for (const char* p = valueName; *p; ++p) name += static_cast<char16_t>(*p);
    const RegValue* found = nullptr;
    for (const RegValue& value : key.values) {
        // The search goes on after a match, so when a name is listed twice the later value is
        // taken.
        if (EqualIgnoringCaseAsWindows(value.name, name)) found = &value;
    }
    return found;
}

void SettleRow(SearchSettingsBlock& block, std::size_t row, const RegValue* value, std::vector<std::string>& notes) {
    if (!value) {
        SettleSetting(block, row, StoredValue::kAbsent, 0);
        return;
    }
    // RegQueryValueExA into the entry's capacity: ERROR_MORE_DATA when the
    // data does not fit.
    const std::string data = AnsiReadOfValue(*value);
    const SettingRow& setting = kSettingRows[row];
    // The size counts the terminator of a text value: "C:\A" reads as 5 bytes and just fits a
    // capacity of 5. Data that fills the entry exactly is accepted.
    if (data.size() > setting.capacity) {
        SettleSetting(block, row, StoredValue::kTooLong, 0);
        std::string shownDefault;
        AppendDisplayCp932(setting.defaultText, shownDefault);
        notes.push_back(Fill({"{1} is {2} bytes as the plug-in reads it, more than the {3} its entry holds: the plug-in "
                              "takes its default instead ({1}={4})",
                              "{1} はプラグインが読むと {2} バイトで、項目に入る {3} バイトを超えています。プラグインは"
                              "代わりに既定の値（{1}={4}）を使います"},
                             {setting.valueName, std::to_string(data.size()), std::to_string(setting.capacity),
                              shownDefault}));
        return;
    }
    // The test above bounds this copy. The bytes must be in the entry before SettleSetting is
    // called, since it is given only their count.
    std::memcpy(SettingEntry(block, row), data.data(), data.size());
    SettleSetting(block, row, StoredValue::kRead, static_cast<std::uint32_t>(data.size()));
}

// Gives the index in kSettingRows, or -1 for an unknown name. ASCII case is ignored, so "pass6"
// finds Pass6.
int FindRow(std::string_view name) {
    for (std::size_t row = 0; row < kSettingCount; ++row) {
        if (EqualIgnoringAsciiCase(name, kSettingRows[row].valueName)) return static_cast<int>(row);
    }
    return -1;
}

// The path as a message shows it.
std::string Shown(const std::string& path) {
    std::string shown;
    AppendDisplayUtf8(path, shown);
    return shown;
}

}  // namespace

std::string SettingsKeyPath() { return std::string(kSettingsKeyPrefix) + kPackagedPlugInName; }

std::u16string RegFileSettingsKey() {
    const std::string path = "HKEY_CURRENT_USER\\" + SettingsKeyPath();
    // Copies char by char into UTF-16 units, so the key path has to stay ASCII.
    return std::u16string(path.begin(), path.end());
}

// The byte order mark decides the encoding: FF FE means UTF-16 LE, EF BB BF means UTF-8, and with
// neither the bytes are taken as code page 932. The mark itself is cut off before decoding. The
// second member tells the parser which form the file's string bytes have: UTF-16 only in the first
// case, ANSI in the other two.
RegFileText DecodeRegFileBytes(std::string_view bytes) {
    if (StartsWith(bytes, "\xFF\xFE")) return {Utf16Units(bytes.substr(2), false), RegStringBytes::kUtf16Le};
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return {Utf8ToUtf16Lossy(bytes.substr(3)), RegStringBytes::kAnsi};
    return {DecodeCp932(bytes), RegStringBytes::kAnsi};
}

std::string AnsiReadOfValue(const RegValue& value) {
    const std::vector<unsigned char> bytes = StoredBytes(value);
    // Types that are not strings are returned byte for byte; only string types go through the
    // conversion to code page 932.
    if (!IsRegStringType(value.type)) return std::string(bytes.begin(), bytes.end());
    // An odd last byte is no UTF-16 unit, and the conversion drops it.
    return EncodeCp932(Utf16Units(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), false));
}

// Goes through the rows of the table and not the values of the key, so an entry the key lacks is
// settled as absent, and a value with an unknown name is passed over.
void SettingsFromKey(const RegKeyValues& key, SearchSettingsBlock& block, std::vector<std::string>& notes) {
    for (std::size_t row = 0; row < kSettingCount; ++row) {
        SettleRow(block, row, FindValue(key, kSettingRows[row].valueName), notes);
    }
}

bool LoadSettingsFile(const std::string& path, SearchSettingsBlock& block, std::string& error,
                      std::vector<std::string>& notes) {
    std::string bytes;
    std::string reason;
    if (!ReadWholeFile(path, bytes, reason)) {
        error = Fill({"{1}: cannot read: {2}", "{1}: 読めません: {2}"}, {Shown(path), reason});
        return false;
    }
    RegKeyValues key;
    RegParseError parseError;
    const RegFileText file = DecodeRegFileBytes(bytes);
    const std::u16string keyPath = RegFileSettingsKey();
    if (!ReadRegKey(file.text, keyPath, file.stringBytes, key, parseError)) {
        error = Shown(path) + "(" + std::to_string(parseError.line) + "): " + parseError.message;
        return false;
    }
    // Tested before keyFound, so that a file deleting the key gets this message, with its line and
    // the hint to use --defaults, and not the one for a file that is no settings file.
    if (key.deletedOnLine != 0) {
        error = Fill({"{1}({2}): the file deletes [{3}] and does not set it again: imported, it leaves the plug-in its "
                      "defaults (for those, use --defaults)",
                      "{1}({2}): このファイルは [{3}] を削除し、設定し直していません。インポートするとプラグインは既定の"
                      "値に戻ります（既定の値で確かめるには --defaults を使ってください）"},
                     {Shown(path), std::to_string(key.deletedOnLine), Utf16ToUtf8(keyPath)});
        return false;
    }
    if (!key.keyFound) {
        error = Fill({"{1}: no [{2}] in it: not a settings file of the plug-in",
                      "{1}: [{2}] がありません。プラグインの設定ファイルではありません"},
                     {Shown(path), Utf16ToUtf8(keyPath)});
        return false;
    }
    std::vector<std::string> valueNotes;
    // The block is first written here, after every check has passed, so a failed load leaves the
    // caller's settings as they were. The notes are gathered apart so that each can be given the
    // file's path in front.
    SettingsFromKey(key, block, valueNotes);
    for (const std::string& note : valueNotes) notes.push_back(Shown(path) + ": " + note);
    return true;
}

bool ParseSettingOverride(std::string_view argument, SettingOverride& out, std::string& error) {
    // Splits at the first equals sign, so a value may hold more of them: Pass6=C:\A=B sets C:\A=B.
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) {
        error = Say({"write NAME=VALUE, e.g. Pass6=C:\\LIB (an empty VALUE switches the entry off)",
                     "NAME=VALUE の形で書いてください。例：Pass6=C:\\LIB（VALUE を空にするとその項目を使いません）"});
        return false;
    }
    const int row = FindRow(argument.substr(0, equals));
    if (row < 0) {
        error = Say({"no such entry: the names are Pass1 to Pass20 and Ftype1 to Ftype5",
                     "その項目はありません。名前は Pass1〜Pass20 と Ftype1〜Ftype5 です"});
        return false;
    }
    std::u16string text;
    // A strict conversion, unlike the lossy one used for files: a malformed argument is refused,
    // not altered.
    if (!Utf8ToUtf16(argument.substr(equals + 1), text)) {
        error = Say({"the value is not valid UTF-8", "値が正しい UTF-8 ではありません"});
        return false;
    }
    out.row = static_cast<std::size_t>(row);
    // Encoded before the length test because capacity counts code page 932 bytes: あ is three bytes
    // in UTF-8 but two here. out is already filled when the test below fails, so callers must use
    // it only after true.
    out.valueCp932 = EncodeCp932(text);
    const std::uint32_t capacity = kSettingRows[row].capacity;
    // At least one byte is kept for the terminator, so a capacity of 8 takes 7 bytes of value. An
    // inner NUL is refused because the value is later copied as a C string, which would end there.
    if (out.valueCp932.size() >= capacity || out.valueCp932.find('\0') != std::string::npos) {
        if (out.valueCp932.find('\0') != std::string::npos) {
            error = Say({"the value holds a NUL character", "値に NUL 文字があります"});
        } else {
            error = Fill({"the value is {1} bytes in code page 932; {2} holds at most {3}",
                          "値はコード ページ 932 で {1} バイトです。{2} に入るのは {3} バイトまでです"},
                         {std::to_string(out.valueCp932.size()), kSettingRows[row].valueName,
                          std::to_string(capacity - 1)});
        }
        return false;
    }
    return true;
}

void ApplySettingOverride(const SettingOverride& setting, SearchSettingsBlock& block) {
    // The row indexes the table unchecked, so it must come from a successful ParseSettingOverride
    // or be below kSettingCount.
    CopyBounded(SettingEntry(block, setting.row), kSettingRows[setting.row].capacity, setting.valueCp932.c_str());
}

std::vector<std::string> SettingsLines(const SearchSettingsBlock& block) {
    std::vector<std::string> lines;
    // SettingEntry gives a pointer that can be written through, so it is used on a copy and the
    // caller's const block stays untouched.
    SearchSettingsBlock copy = block;
    for (std::size_t row = 0; row < kSettingCount; ++row) {
        std::string line = std::string(kSettingRows[row].valueName) + "=";
        // An empty entry still gets its line, with nothing after the equals sign.
        AppendDisplayCp932(SettingEntry(copy, row), line);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace kardo_check

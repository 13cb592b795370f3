/*
 * Reduces the text of a registry export to the values that one key holds once the last line has
 * been applied. The text is split into lines; the first must be a known header, and the rest go by
 * their first character to the key-line or the value-line parser. A key line switches a flag that
 * says whether the value lines below it count, so values of other keys are parsed for errors and
 * then dropped. Values gather in the caller's result in order of creation, with a name index and
 * deletion marks beside it that must stay in step with it. Deleted slots are squeezed out at the
 * end, after a failed parse too.
 */
#include "check/settings/reg_file.h"

#include <unordered_map>
#include <utility>

#include "check/text/cp932.h"
#include "check/text/language.h"
#include "check/text/utf.h"
#include "check/windows/windows_case.h"

namespace kardo_check {

namespace {

// The header is compared exactly, case included, once blanks around it are trimmed. The value
// prefixes below are matched in lower case only.
constexpr std::u16string_view kHeaderVersion5 = u"Windows Registry Editor Version 5.00";
constexpr std::u16string_view kHeaderRegedit4 = u"REGEDIT4";
constexpr std::u16string_view kDwordPrefix = u"dword:";
constexpr std::u16string_view kHexPrefix = u"hex";
constexpr char16_t kByteOrderMark = u'\xFEFF';


// Digit limits double as overflow guards: 8 hexadecimal digits fill the 32 bits of the result
// exactly, and 2 digits keep a byte within 0xFF, so narrowing it later loses nothing.
constexpr std::size_t kMaxDwordDigits = 8;
constexpr std::size_t kMaxTypeDigits = 8;
constexpr std::size_t kMaxByteDigits = 2;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view TrimBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Gives -1 for a character that is no digit, which callers must test before they shift the result
// into a number.
int HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// A run of 1 to maxDigits hexadecimal digits that makes up all of text.
bool ParseHexNumber(std::u16string_view text, std::size_t maxDigits, std::uint32_t& value) {
    // Empty text is refused here, so "dword:" with nothing behind it and "hex()" are errors rather
    // than zero.
    if (text.empty() || text.size() > maxDigits) return false;
    value = 0;
    for (char16_t c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return false;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return true;
}

// Lines end at CR LF, LF or CR.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF counts as one end of line; taken as two it would add an empty line and put the
        // error line numbers out.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // Text that ends in a line break gives no extra empty line, while blank lines in between are
    // kept: "a", CR LF, CR LF, "b" gives "a", "" and "b", so an index plus 1 is the line number in
    // the file.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool IsAncestorOrSame(std::u16string_view ancestor, std::u16string_view key) {
    if (ancestor.size() > key.size()) return false;
    // The longer path must go on with a backslash where the shorter one stops: A\B is above A\B\C,
    // but A\B is not above A\BC although the characters match. The size test before this line
    // keeps the index in range.
    if (ancestor.size() < key.size() && key[ancestor.size()] != u'\\') return false;
    return EqualIgnoringCaseAsWindows(ancestor, key.substr(0, ancestor.size()));
}

// Holds views into the file text and the key path and references to the caller's results, so all
// of these must outlive the parser. One object serves one file.
class RegFileParser {
public:
    RegFileParser(std::u16string_view fileText, std::u16string_view keyPath, RegStringBytes stringBytes,
                  RegKeyValues& out, RegParseError& error)
        : lines_(SplitLines(fileText)), keyPath_(keyPath), stringBytes_(stringBytes), out_(out), error_(error) {}

    bool Parse() {
        // Clears what the caller's result held before, along with the index and marks that
        // describe it.
        ForgetKey();
        const bool parsed = ParseLines();
        // Runs whether or not the lines parsed, so that a result left by an error has no emptied
        // slots in it either.
        DropDeletedValues();
        return parsed;
    }

private:
    bool ParseLines() {
        if (!ParseHeader()) return false;
        // The position is a member and not a local because hex data running over several lines
        // moves it forward; the loop then goes on behind the last line of the data.
        for (index_ = 1; index_ < lines_.size(); ++index_) {
            if (!ParseLine(TrimBlanks(lines_[index_]))) return false;
        }
        return true;
    }

    // Records the line now being read, counted from 1, and returns false so that a caller can
    // report and leave in one statement.
    bool Fail(const Phrase& message) {
        error_.line = index_ + 1;
        error_.message = std::string(Say(message));
        return false;
    }

    bool ParseHeader() {
        index_ = 0;
        std::u16string_view first = lines_.empty() ? std::u16string_view() : lines_[0];
        // A mark the caller left in place.
        if (!first.empty() && first.front() == kByteOrderMark) first.remove_prefix(1);
        first = TrimBlanks(first);
        if (first != kHeaderVersion5 && first != kHeaderRegedit4) {
            return Fail({"not a registry file: the first line must be \"Windows Registry Editor Version 5.00\" "
                         "or \"REGEDIT4\"",
                         "レジストリ ファイルではありません。1 行目は \"Windows Registry Editor Version 5.00\" か "
                         "\"REGEDIT4\" でなければなりません"});
        }
        return true;
    }

    bool ParseLine(std::u16string_view line) {
        if (line.empty() || line.front() == u';') return true;
        if (line.front() == u'[') return ParseKeyLine(line);
        if (line.front() == u'"' || line.front() == u'@') return ParseValueLine(line);
        return Fail({"expected a [key] line, a \"name\"=value line, a ; comment or a blank line",
                     "[キー] の行、\"名前\"=値 の行、; の注記、空の行のどれかでなければなりません"});
    }

    bool ParseKeyLine(std::u16string_view line) {
        if (line.back() != u']') return Fail({"a key line must end in ]", "キーの行は ] で終わらなければなりません"});
        // The line starts with [ and ends in ], so it has at least two characters and the
        // subtraction cannot wrap.
        std::u16string_view name = line.substr(1, line.size() - 2);
        const bool deletion = !name.empty() && name.front() == u'-';
        if (deletion) name.remove_prefix(1);
        if (name.empty()) return Fail({"the key line names no key", "キーの行にキーの名前がありません"});
        if (deletion) {
            // Deleting the key or one above it deletes the key with its values.
            if (IsAncestorOrSame(name, keyPath_)) {
                // Must come before the line number is stored, since forgetting the key resets the
                // whole result, that number included.
                ForgetKey();
                out_.deletedOnLine = index_ + 1;
            }
            // A deletion opens no section: value lines after it are still checked but belong to no
            // key until the next [key] line.
            inKey_ = false;
            return true;
        }
        // The section may be opened more than once; a later one adds to the values of the earlier
        // ones, as only a deletion clears them.
        inKey_ = name.size() == keyPath_.size() && EqualIgnoringCaseAsWindows(name, keyPath_);
        if (inKey_) {
            out_.keyFound = true;
            // The key exists again, so an earlier deletion no longer counts, though the values it
            // removed stay gone.
            out_.deletedOnLine = 0;
        }
        return true;
    }

    // A "..." text from just behind its opening quote: the text up to the
    // closing quote, with \\ and \" read as \ and ". rest is what follows
    // the closing quote.
    bool ParseQuoted(std::u16string_view from, std::u16string& text, std::u16string_view& rest) {
        text.clear();
        for (std::size_t i = 0; i < from.size(); ++i) {
            const char16_t c = from[i];
            if (c == u'"') {
                rest = from.substr(i + 1);
                return true;
            }
            if (c == u'\\') {
                if (i + 1 == from.size() || (from[i + 1] != u'\\' && from[i + 1] != u'"')) {
                    return Fail({"a backslash in a quoted text must be written \\\\ (and a quote \\\")",
                                 "引用符の中では \\ を \\\\ と、\" を \\\" と書いてください"});
                }
                // Steps onto the escaped character, which the append below then takes by index;
                // appending c would add the backslash instead.
                ++i;
            }
            text += from[i];
        }
        return Fail({"the closing \" is missing", "閉じる \" がありません"});
    }

    bool ParseValueLine(std::u16string_view line) {
        RegValue value;
        std::u16string_view rest;
        // The default value has no quoted name, so its name stays empty and it is indexed under
        // the empty string.
        if (line.front() == u'@') {
            rest = line.substr(1);
        } else if (!ParseQuoted(line.substr(1), value.name, rest)) {
            return false;
        }
        rest = TrimBlanks(rest);
        if (rest.empty() || rest.front() != u'=') return Fail({"expected = after the value name", "値の名前の後に = がありません"});
        rest = TrimBlanks(rest.substr(1));

        if (rest == u"-") {
            // Deleting is limited to the wanted section, as setting is below; elsewhere the line
            // has only been checked.
            if (inKey_) DeleteValue(value.name);
            return true;
        }
        if (!rest.empty() && rest.front() == u'"') {
            std::u16string_view behind;
            if (!ParseQuoted(rest.substr(1), value.text, behind)) return false;
            if (!TrimBlanks(behind).empty()) return Fail({"unexpected text after the closing \"", "閉じる \" の後に余計な文字があります"});
            value.type = kRegSz;
            value.isText = true;
        } else if (rest.substr(0, kDwordPrefix.size()) == kDwordPrefix) {
            std::uint32_t number = 0;
            if (!ParseHexNumber(TrimBlanks(rest.substr(kDwordPrefix.size())), kMaxDwordDigits, number)) {
                return Fail({"dword: takes 1 to 8 hexadecimal digits", "dword: には 16 進数を 1〜8 桁書いてください"});
            }
            value.type = kRegDword;
            // Lowest byte first, as a DWORD is stored: dword:0000000a gives 0a 00 00 00.
            for (int shift = 0; shift < 32; shift += 8) value.bytes.push_back(static_cast<unsigned char>(number >> shift));
        } else if (rest.substr(0, kHexPrefix.size()) == kHexPrefix) {
            if (!ParseHexValue(rest.substr(kHexPrefix.size()), value)) return false;
        } else {
            return Fail({"expected \"text\", dword:, hex:, hex(N): or - after =",
                         "= の後には \"テキスト\"、dword:、hex:、hex(N):、- のどれかを書いてください"});
        }
        if (inKey_) SetValue(std::move(value));
        return true;
    }

    // From just behind "hex": the type, then the bytes, over as many lines
    // as end in a backslash.
    bool ParseHexValue(std::u16string_view rest, RegValue& value) {
        // Plain "hex:" has no type in brackets and keeps this one; "hex(2):" overwrites it, with
        // the number read as hexadecimal.
        value.type = kRegBinary;
        if (!rest.empty() && rest.front() == u'(') {
            const std::size_t close = rest.find(u')');
            if (close == std::u16string_view::npos || !ParseHexNumber(rest.substr(1, close - 1), kMaxTypeDigits, value.type)) {
                return Fail({"hex(N): takes the type N in hexadecimal digits", "hex(N): の型 N は 16 進数で書いてください"});
            }
            rest.remove_prefix(close + 1);
        }
        if (rest.empty() || rest.front() != u':') return Fail({"expected : after hex or hex(N)", "hex か hex(N) の後に : がありません"});
        rest.remove_prefix(1);

        std::vector<unsigned char> data;
        for (;;) {
            std::u16string_view part = TrimBlanks(rest);
            const bool continued = !part.empty() && part.back() == u'\\';
            // The continuation mark is removed first, since the byte parser would reject it as a
            // digit.
            if (continued) part.remove_suffix(1);
            if (!ParseHexBytes(part, data)) return false;
            if (!continued) break;
            if (++index_ == lines_.size()) {
                // Steps back to the last real line so that the error names a line the file has.
                --index_;
                return Fail({"the hex data continues past the end of the file", "hex のデータがファイルの終わりを越えて続いています"});
            }
            rest = lines_[index_];
        }
        if (stringBytes_ == RegStringBytes::kAnsi && IsRegStringType(value.type)) {
            // Converted only once the lines are joined, because a double-byte character may have
            // its two bytes on different lines. With type 1, 41,00 becomes 41 00 00 00, and 82,a0
            // becomes 42 30.
            AppendUtf16Le(DecodeCp932(std::string(data.begin(), data.end())), value.bytes);
        } else {
            value.bytes = std::move(data);
        }
        return true;
    }

    // Bytes of one line, "2e,00,5c"; a comma may end it (before a
    // continuation, or at the end of the data).
    bool ParseHexBytes(std::u16string_view part, std::vector<unsigned char>& data) {
        part = TrimBlanks(part);
        while (!part.empty()) {
            const std::size_t comma = part.find(u',');
            std::uint32_t byte = 0;
            if (!ParseHexNumber(TrimBlanks(part.substr(0, comma)), kMaxByteDigits, byte)) {
                return Fail({"hex data must be hexadecimal bytes separated by commas, such as 2e,00,5c,00",
                             "hex のデータは 2e,00,5c,00 のように、16 進数のバイトをコンマで区切って書いてください"});
            }
            data.push_back(static_cast<unsigned char>(byte));
            // Without a comma this was the last byte. After a trailing comma the remainder is
            // empty and the loop ends, whereas two commas in a row leave an empty number and fail.
            if (comma == std::u16string_view::npos) break;
            part = TrimBlanks(part.substr(comma + 1));
        }
        return true;
    }

    // Each value found by its name as the registry compares names, through
    // a table rather than a search of the values so far: a file of many
    // values is read in time linear in its lines.
    const std::u16string& UpcasedName(std::u16string_view name) {
        // The returned reference is to a shared buffer that the next call overwrites; the map
        // copies it when it adds a key.
        upcased_.assign(name);
        for (char16_t& c : upcased_) c = UpcaseAsWindows(c);
        return upcased_;
    }

    void SetValue(RegValue value) {
        // Offers the next free slot as the index; if the name is known already, the map keeps its
        // old slot and the value there is replaced.
        const auto [slot, added] = indexByName_.try_emplace(UpcasedName(value.name), out_.values.size());
        if (added) {
            out_.values.push_back(std::move(value));
            deleted_.push_back(false);
            return;
        }
        // The registry keeps the name the value was created with.
        RegValue& existing = out_.values[slot->second];
        // The old name has to be rescued before the assignment below overwrites the slot that
        // holds it.
        value.name = std::move(existing.name);
        existing = std::move(value);
    }

    // Marked, and taken out of the values at the end, so that deleting is no
    // shift of the values behind it.
    void DeleteValue(std::u16string_view name) {
        const auto found = indexByName_.find(UpcasedName(name));
        if (found == indexByName_.end()) return;
        // The slot is emptied but stays, so the indexes of the values behind it remain right.
        out_.values[found->second] = RegValue{};
        deleted_[found->second] = true;
        // With the name gone from the index, setting it again creates a new value at the end, in
        // its new spelling: a, b, delete a, then A leaves b, A.
        indexByName_.erase(found);
    }

    void ForgetKey() {
        out_ = RegKeyValues{};
        deleted_.clear();
        indexByName_.clear();
    }

    void DropDeletedValues() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < out_.values.size(); ++i) {
            if (deleted_[i]) continue;
            // Values slide forward over the gaps in their order; the test avoids moving a value
            // onto itself while no gap has come yet.
            if (kept != i) out_.values[kept] = std::move(out_.values[i]);
            ++kept;
        }
        out_.values.resize(kept);
        deleted_.clear();
        indexByName_.clear();
    }

    std::vector<std::u16string_view> lines_;
    std::u16string_view keyPath_;
    RegStringBytes stringBytes_;
    RegKeyValues& out_;
    RegParseError& error_;
    std::size_t index_ = 0;
    bool inKey_ = false;  // the lines belong to keyPath's section
    // The key's values by their upcased name, and which of them a later
    // line deleted.
    std::unordered_map<std::u16string, std::size_t> indexByName_;
    // One mark for each slot of the result's values, added and cleared together with them.
    std::vector<bool> deleted_;
    std::u16string upcased_;
};

}  // namespace

bool ReadRegKey(std::u16string_view fileText, std::u16string_view keyPath, RegStringBytes stringBytes, RegKeyValues& out,
                RegParseError& error) {
    return RegFileParser(fileText, keyPath, stringBytes, out, error).Parse();
}

}  // namespace kardo_check

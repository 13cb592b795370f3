/*
 * Turns a command line into one flat argument list, with nested files followed by recursion: Add
 * appends an argument or hands an '@' one to Include, which reads that file, cuts it into lines
 * and passes each line back to Add. A single Expansion serves the whole command line, so its flags
 * carry over from one argument to the next, also across the start and end of a file. They let a
 * value such as "@x" after an option stay a value instead of being opened.
 */
#include "check/options/response_file.h"

#include "check/text/display_text.h"
#include "check/text/language.h"
#include "check/text/utf.h"

namespace kardo_check {

namespace {

constexpr char kResponseMark = '@';
constexpr char kCommentMark = '#';
constexpr std::string_view kSettingsOption = "--settings";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
// '\r' counts as a blank, so a file with CRLF line ends gives the same arguments as one with LF.
constexpr std::string_view kBlanks = " \t\r\n\f\v";

// The file's text as UTF-8, by its mark.
bool ResponseText(std::string_view bytes, std::string& text, std::string& reason) {
    const bool littleEndian = bytes.substr(0, kUtf16LeMark.size()) == kUtf16LeMark;
    if (littleEndian || bytes.substr(0, kUtf16BeMark.size()) == kUtf16BeMark) {
        // Both UTF-16 marks are 2 bytes long, so the size of one cuts off either.
        const std::string_view units = bytes.substr(kUtf16LeMark.size());
        if (units.size() % 2 != 0) {
            reason = Say({"UTF-16 with an odd number of bytes", "バイト数が奇数の UTF-16 です"});
            return false;
        }
        text = Utf16ToUtf8(Utf16Units(units, !littleEndian));
        return true;
    }
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) bytes.remove_prefix(kUtf8Mark.size());
    text.assign(bytes);
    return true;
}

std::string ShownPath(const std::string& path) {
    std::string shown;
    AppendDisplayUtf8(path, shown);
    return shown;
}

std::string_view Trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

// Keeps the root's slash: "/a.rsp" gives "/", "opts/a.rsp" gives "opts", and a bare "a.rsp" gives
// an empty folder, which Rebased takes as nothing to prepend.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(kArgumentPathSeparator == '/' ? "/" : "\\/");
    if (slash == std::string::npos) return std::string();
    return path.substr(0, slash == 0 ? 1 : slash);
}

// On Linux "opts" and "src" give "opts/src". An empty path stays empty, so that a missing value
// does not turn into the folder itself.
std::string Rebased(const std::string& folder, const std::string& path) {
    if (folder.empty() || path.empty() || IsAbsoluteArgumentPath(path)) return path;
    std::string joined = folder;
    const char last = joined.back();
    if (last != '/' && last != kArgumentPathSeparator) joined += kArgumentPathSeparator;
    return joined + path;
}

class Expansion {
public:
    Expansion(const ReadResponseFile& read, const OptionTakesValue& takesValue, ExpandedArguments& out,
              std::string& error)
        : read_(read), takesValue_(takesValue), out_(out), error_(error) {}

    // folder: where the arguments' relative paths start (empty: the command
    // line's own, kept as given); where: "FILE:LINE: " for errors.
    bool Add(const std::string& argument, const std::string& folder, int depth, const std::string& where) {
        // After "--", or where an option still waits for its value, a leading '@' is an ordinary
        // character.
        if (!optionsEnded_ && !valueExpected_ && !valueOfSettings_ && !argument.empty() &&
            argument[0] == kResponseMark) {
            return Include(Rebased(folder, argument.substr(1)), depth, where);
        }
        // Each branch below pushes exactly one argument, which keeps origins and arguments at the
        // same index. The cut drops the closing ": ", so "a.rsp:3: " is stored as "a.rsp:3".
        out_.origins.push_back(where.empty() ? std::string() : where.substr(0, where.size() - 2));
        if (valueOfSettings_) {
            valueOfSettings_ = false;
            out_.arguments.push_back(Rebased(folder, argument));
        } else if (valueExpected_) {
            valueExpected_ = false;
            // The pending values are tested first, so a value that starts with '-' is not read as
            // an option. An empty argument or a lone "-" counts as a path here.
            out_.arguments.push_back(argument);
        } else if (optionsEnded_ || argument.size() < 2 || argument[0] != '-') {
            out_.arguments.push_back(Rebased(folder, argument));
        } else if (argument == "--") {
            optionsEnded_ = true;
            out_.arguments.push_back(argument);
        } else {
            AddOption(argument, folder);
        }
        return true;
    }

private:
    // With "=value" the option is complete and no flag is set; without it, a flag tells the next
    // call of Add that its argument is the value.
    void AddOption(const std::string& argument, const std::string& folder) {
        const std::size_t equals = argument.find('=');
        const std::string_view name = std::string_view(argument).substr(0, equals);
        if (equals != std::string::npos) {
            out_.arguments.push_back(name == kSettingsOption
                               ? std::string(name) + "=" + Rebased(folder, argument.substr(equals + 1))
                               : argument);
            return;
        }
        out_.arguments.push_back(argument);
        if (name == kSettingsOption) {
            valueOfSettings_ = true;
        } else if (takesValue_(name)) {
            valueExpected_ = true;
        }
    }

    bool Include(const std::string& path, int depth, const std::string& where) {
        // The command line's own arguments have depth 0 and a file's lines one more than the '@'
        // that named it, so eight nested files pass and a ninth is refused. This also ends a file
        // that includes itself.
        if (depth >= kMaxResponseFileDepth) {
            error_ = where + Fill({"@{1}: response files nested more than {2} deep",
                                   "@{1}: @ファイルの入れ子が {2} 段を超えています"},
                                  {ShownPath(path), std::to_string(kMaxResponseFileDepth)});
            return false;
        }
        std::string bytes;
        std::string reason;
        std::string text;
        if (!read_(path, bytes, reason) || !ResponseText(bytes, text, reason)) {
            error_ = where + "@" + ShownPath(path) + ": " + reason;
            return false;
        }
        const std::string folder = FolderOf(path);
        std::size_t start = 0;
        int lineNumber = 0;
        // A last line without '\n' ends at the text's size, and start then moves past it and stops
        // the loop. After a final '\n' one more, empty line is seen and skipped.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            ++lineNumber;
            const std::string_view line = Trimmed(std::string_view(text).substr(start, end - start));
            start = end + 1;
            if (line.empty() || line[0] == kCommentMark) continue;
            const std::string here = ShownPath(path) + ":" + std::to_string(lineNumber) + ": ";
            std::u16string unused;
            // The conversion serves as a validity check and its result is dropped. The test for
            // NUL catches, for instance, ASCII text saved as UTF-16 without a mark, whose bytes
            // are valid UTF-8.
            if (!Utf8ToUtf16(line, unused) || line.find('\0') != std::string_view::npos) {
                error_ = here + std::string(Say({"not UTF-8 text (write the file in UTF-8, or UTF-16 with its mark)",
                                                 "UTF-8 のテキストではありません（UTF-8 か、マーク付きの UTF-16 で"
                                                 "書いてください）"}));
                return false;
            }
            if (!Add(std::string(line), folder, depth + 1, here)) return false;
        }
        return true;
    }

    // These refer to the caller's objects, so an Expansion must not outlive the call that made it.
    const ReadResponseFile& read_;
    const OptionTakesValue& takesValue_;
    ExpandedArguments& out_;
    std::string& error_;
    bool optionsEnded_ = false;
    bool valueExpected_ = false;
    bool valueOfSettings_ = false;
};

}  // namespace

bool ExpandResponseFiles(const std::vector<std::string>& arguments, const ReadResponseFile& read,
                         const OptionTakesValue& takesValue, ExpandedArguments& out, std::string& error) {
    // Clears what an earlier call left, so arguments must not refer to out.arguments itself.
    out = ExpandedArguments();
    Expansion expansion(read, takesValue, out, error);
    for (const std::string& argument : arguments) {
        if (!expansion.Add(argument, std::string(), 0, std::string())) return false;
    }
    return true;
}

}  // namespace kardo_check

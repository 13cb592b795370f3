#include "check/walk/source_files.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "check/text/ascii_case.h"
#include "check/text/utf.h"
#include "check/walk/glob.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kardo_check {
namespace fs = std::filesystem;
namespace {

constexpr const char* kDefaultExtensions[] = {"cbl", "cob", "cpy"};
constexpr char kHiddenMark = '.';
constexpr std::string_view kLoopNote = "skipped: a folder link that would loop back into ";

#ifdef _WIN32
constexpr char kDisplaySeparator = '\\';
bool IsDisplaySeparator(char c) { return c == '\\' || c == '/'; }

fs::path PathOf(const std::string& utf8) {
    const std::u16string wide = Utf8ToUtf16Lossy(utf8);
    return fs::path(std::wstring(wide.begin(), wide.end()));
}

std::string Utf8Of(const fs::path& path) {
    const std::wstring& wide = path.native();
    return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}
#else
constexpr char kDisplaySeparator = '/';
bool IsDisplaySeparator(char c) { return c == '/'; }

fs::path PathOf(const std::string& utf8) { return fs::path(utf8); }
std::string Utf8Of(const fs::path& path) { return path.native(); }
#endif

bool IsHiddenFolder(const fs::path& path, const std::string& name) {
    if (!name.empty() && name[0] == kHiddenMark) return true;
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
#else
    (void)path;
    return false;
#endif
}

bool Wanted(const SourceFilter& filter, const std::string& name) {
    if (!filter.includeGlobs.empty()) {
        const std::u16string wideName = Utf8ToUtf16Lossy(name);
        return std::any_of(filter.includeGlobs.begin(), filter.includeGlobs.end(),
                           [&](const std::string& glob) { return MatchGlob(Utf8ToUtf16Lossy(glob), wideName); });
    }
    for (const std::string& extension : filter.extensions) {
        if (name.size() <= extension.size() + 1) continue;
        const std::size_t dot = name.size() - extension.size() - 1;
        if (name[dot] == '.' && EqualIgnoringAsciiCase(std::string_view(name).substr(dot + 1), extension)) return true;
    }
    return false;
}

std::string Joined(const std::string& display, const std::string& name) {
    if (!display.empty() && IsDisplaySeparator(display.back())) return display + name;
    return display + kDisplaySeparator + name;
}

std::string FolderOf(const std::string& display) {
    std::size_t cut = display.size();
    while (cut > 0 && !IsDisplaySeparator(display[cut - 1])) --cut;
    if (cut == 0) return ".";
    // The root keeps its separator; any other folder loses it.
    std::size_t end = cut;
    while (end > 1 && IsDisplaySeparator(display[end - 1])) --end;
    if (end == 1 && IsDisplaySeparator(display[0])) return display.substr(0, 1);
    return display.substr(0, end);
}

std::string Reason(const std::error_code& error) { return error.message(); }

struct Entry {
    std::string name;  // UTF-8
    fs::directory_entry entry;
};

class Walker {
public:
    Walker(const SourceFilter& filter, SourceFileSink& sink) : filter_(filter), sink_(sink) {}

    void Argument(const std::string& argument) {
        const fs::path path = PathOf(argument);
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (error || !fs::exists(status)) {
            if (error && error != std::errc::no_such_file_or_directory) {
                sink_.Unreadable(argument, Reason(error));
            } else {
                sink_.Unreadable(argument, "does not exist");
            }
            return;
        }
        if (!fs::is_directory(status)) {
            sink_.File({argument, FolderOf(argument)});
            return;
        }
        Folder(path, argument);
    }

private:
    void Folder(const fs::path& path, const std::string& display) {
        std::error_code error;
        fs::path real = fs::canonical(path, error);
        if (error) {
            sink_.Unreadable(display, Reason(error));
            return;
        }
        for (const fs::path& ancestor : ancestors_) {
            if (ancestor == real) {
                sink_.Skipped(display, std::string(kLoopNote) + Utf8Of(real));
                return;
            }
        }

        std::vector<Entry> entries;
        fs::directory_iterator it(path, error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            entries.push_back({Utf8Of(it->path().filename()), *it});
        }
        if (error) {
            sink_.Unreadable(display, Reason(error));
            return;
        }
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

        ancestors_.push_back(std::move(real));
        for (const Entry& entry : entries) {
            const std::string child = Joined(display, entry.name);
            const fs::path& path = entry.entry.path();
            // The type the listing gave, where it gave one: only a link is
            // looked at again, through to what it names.
            std::error_code statusError;
            const bool isDirectory = entry.entry.is_directory(statusError);
            if (!statusError && isDirectory) {
                if (!IsHiddenFolder(path, entry.name)) Folder(path, child);
            } else if (Wanted(filter_, entry.name)) {
                // A link to nowhere, or a name that vanished while walking.
                bool isFile = false;
                if (!statusError) isFile = entry.entry.is_regular_file(statusError);
                if (statusError) {
                    sink_.Unreadable(child, Reason(statusError));
                } else if (isFile) {
                    sink_.File({child, display});
                }
            }
        }
        ancestors_.pop_back();
    }

    const SourceFilter& filter_;
    SourceFileSink& sink_;
    // The real folders from the argument down to the one being listed.
    std::vector<fs::path> ancestors_;
};

}  // namespace

std::vector<std::string> DefaultSourceExtensions(const std::vector<std::string>& settingsExtensions) {
    std::vector<std::string> out;
    const auto add = [&](std::string_view extension) {
        if (!extension.empty() && extension[0] == '.') extension.remove_prefix(1);
        if (extension.empty()) return;
        for (const std::string& known : out) {
            if (EqualIgnoringAsciiCase(known, extension)) return;
        }
        out.emplace_back(extension);
    };
    for (const std::string& extension : settingsExtensions) add(extension);
    for (const char* extension : kDefaultExtensions) add(extension);
    return out;
}

void WalkSourceFiles(const std::vector<std::string>& arguments, const SourceFilter& filter, SourceFileSink& sink) {
    Walker walker(filter, sink);
    for (const std::string& argument : arguments) walker.Argument(argument);
}

}  // namespace kardo_check

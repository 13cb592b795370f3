#include "check/uses/command_folder.h"

#include "check/io/working_folder.h"

namespace kardo_check {

// As the resolver takes a document's folder: from the current folder
// unless absolute, `..` by the text and never above /.
std::string CommandFolder(const std::string& folderUtf8) {
    // The run never changes its current folder.
    static const std::string working = [] {
        std::string folder;
        std::string reason;
        return WorkingFolder(folder, reason) ? folder : std::string();
    }();
    std::string whole = folderUtf8.empty() || folderUtf8[0] != '/' ? working + "/" + folderUtf8 : folderUtf8;
    std::string out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= whole.size(); ++i) {
        if (i < whole.size() && whole[i] != '/') continue;
        const std::string_view part(whole.data() + start, i - start);
        if (part == "..") {
            const std::size_t slash = out.rfind('/');
            out.erase(slash == std::string::npos ? 0 : slash);
        } else if (!part.empty() && part != ".") {
            out += '/';
            out += part;
        }
        start = i + 1;
    }
    return out.empty() ? "/" : out;
}

// The resolver builds the found file's path from the candidate's text
// folder by folder, links left as named: its folder is the candidate's.
std::string CandidateFolder(const std::string&, std::string_view, const std::string& resolvedPath) {
    const std::size_t slash = resolvedPath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : resolvedPath.substr(0, slash);
}

std::string FolderKey(const std::string& commandFolder) { return commandFolder; }

}  // namespace kardo_check

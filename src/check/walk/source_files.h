// The files a run reads: every regular file named on the command line; in
// a folder, recursively, the files a shop keeps programs and copybooks in,
// skipping hidden folders, never following a folder link into a loop, and
// listing each folder once however many links reach it.
#pragma once

#include <string>
#include <vector>

namespace kardo_check {

struct SourceFilter {
    // --include GLOB, repeatable, matched against the file's name in any
    // case; when given, only these decide.
    std::vector<std::string> includeGlobs;
    // Otherwise a name ending in "." and one of these, in any case.
    std::vector<std::string> extensions;
    // --exclude GLOB, repeatable: a file or folder within a folder whose
    // name matches is neither read nor walked; a path given is always read.
    std::vector<std::string> excludeGlobs;
};

// The extensions of the default rule: the settings' non-empty extensions
// (UTF-8), then cbl, cob, cpy, without repeats.
std::vector<std::string> DefaultSourceExtensions(const std::vector<std::string>& settingsExtensions);

struct SourceFile {
    std::string displayPath;  // as reached from the argument, as grep -r names files (UTF-8)
    std::string folder;       // its folder as reached from the argument ("." for a bare name)
};

class SourceFileSink {
public:
    virtual void File(const SourceFile& file) = 0;
    // Left out on purpose, with a note that names the other path: a folder
    // link that would loop, a folder this argument's walk has listed already
    // (folders are told by identity, not by spelling). Hidden folders (.git;
    // on Windows also by their attribute) are left out without one, and so
    // are FIFOs, sockets and devices within a folder.
    virtual void Skipped(const std::string& displayPath, const std::string& note) = 0;
    // A folder that could not be listed, a file whose kind cannot be told (a
    // link to nowhere, a name gone while walking), an argument that is no
    // folder and no regular file; the walk goes on. Files are not opened
    // here: reading them is the caller's.
    virtual void Unreadable(const std::string& displayPath, const std::string& reason) = 0;

protected:
    ~SourceFileSink() = default;
};

// In the order of the arguments, each walked afresh; within a folder by
// name, byte order, so that two runs list the same. An argument that does
// not exist is Unreadable ("does not exist"), a FIFO or a device named is
// ("not a regular file"). Memory grows with the folders walked (a name and
// an identity each) and with the entries of the open folders, not with the
// depth's square.
void WalkSourceFiles(const std::vector<std::string>& arguments, const SourceFilter& filter, SourceFileSink& sink);

}  // namespace kardo_check

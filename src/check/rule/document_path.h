// The document's full path as the editor's Windows names it, which the
// command gets from the editor: Windows' own full path on Windows; on Linux
// the file's absolute path through the --map that covers it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/windows/path_map.h"

namespace kardo_check {

// documentPathUtf8: the file as the run reached it. On Linux a path that no
// mapping covers stands on a drive of its own, "C:" and the path with '\'
// for '/', as the resolver reads it (never above its root).
std::u16string DocumentWindowsPath(const std::string& documentPathUtf8, const std::vector<PathMapping>& mappings);

// Whether the Windows path of every document of a folder named fileName (the
// part behind the path's last '/') is the folder's Windows path, '\', and
// fileName's bytes as they are: so that the documents of a folder share
// what their folder gives. On Linux an ASCII name without '\', not `.` or
// `..`, that no mapping ends with; never on Windows, whose full-path rules
// read a name of their own.
bool SharesFolderWindowsPath(std::string_view fileName, const std::vector<PathMapping>& mappings);

}  // namespace kardo_check

// Windows only: the path Windows gives an open file or folder.
#pragma once

#include <windows.h>

#include <string>

namespace kardo_check {

// GetFinalPathNameByHandleW (long names, the case on disk, links followed)
// without its \\?\ prefix; fallback when Windows gives none.
std::u16string FinalPath(HANDLE handle, const std::u16string& fallback);

// The same of a folder, opened for it; empty when it does not open.
std::u16string FolderFinalPath(const std::u16string& folder);

}  // namespace kardo_check

// A document as the editor reads it: the whole file, never written and
// never in another program's way, and its lines.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// Larger files are refused with a message rather than read into memory.
constexpr std::uint64_t kMaxDocumentBytes = 64ull * 1024 * 1024;

// Reads a whole file (a code page 932 path), opened for reading only and
// sharing reading, writing and deleting with every other opener; a file
// over kMaxDocumentBytes is refused. On failure *problem says why in a
// sentence that names the file by its full path.
bool ReadDocumentFile(const std::string& path, std::string* bytes, std::wstring* problem);

// The lines of a file's bytes, split where the editor splits them: at CR LF,
// LF or a lone CR. A line end at the very end starts no further line; no
// bytes make no lines.
std::vector<std::string> SplitLines(const std::string& bytes);

}  // namespace standin

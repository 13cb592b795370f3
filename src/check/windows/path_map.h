// --map: a Windows path prefix (drive or UNC share) that stands for a Linux folder.
#pragma once

#include <string>
#include <string_view>

namespace kardo_check {

struct PathMapping {
    std::u16string windowsPrefix;  // u"C:\\COBOL", u"\\\\SRV\\SHARE"
    std::string linuxPath;         // "/srv/cobol"
};

// 'C:\COBOL=/srv/cobol', '\\SRV\SHARE=/mnt/s'; the argument is UTF-8. The
// first '=' ends the Windows side. 'X:' (or 'X:\') maps the root of drive X,
// which X:name also starts from; '\' maps the root of the document's drive,
// which \name starts from. False, with a one-line reason, when the Windows
// side is not absolute or the Linux side is not an absolute path.
bool ParsePathMapping(std::string_view argumentUtf8, PathMapping& out, std::string& error);

}  // namespace kardo_check

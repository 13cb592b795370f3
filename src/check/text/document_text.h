// A document's bytes as the editor hands its lines to the plug-in: code page
// 932, whatever the file's encoding.
#pragma once

#include <string>
#include <string_view>

namespace kardo_check {

enum class TextEncoding { kAuto, kShiftJis, kUtf8, kUtf16Le, kUtf16Be };

// --encoding's words, in any case: auto, shift_jis|sjis|cp932, utf-8|utf8,
// utf-16le, utf-16be.
bool ParseTextEncoding(std::string_view word, TextEncoding& out);

// FF FE or FE FF: such a file is text whatever NUL bytes it holds.
bool StartsWithUtf16Mark(std::string_view fileBytes);

// A NUL byte among the bytes, from a file's start, makes it binary, unless
// it is UTF-16: said so, or (kAuto) marked so. The first block of a file
// answers for the whole when it holds one.
bool HoldsBinaryBytes(std::string_view fileBytes, TextEncoding encoding);

// kAuto tells UTF-8 / UTF-16 LE / UTF-16 BE by the mark (dropped) and takes
// everything else as Shift-JIS (the bytes unchanged). With an encoding given,
// its own mark is still dropped. Characters that code page 932 lacks become
// what WideCharToMultiByte(932) makes of them. Without a copy when none is
// needed: Shift-JIS is fileBytes itself; any other encoding is converted
// into converted, which the view then shows.
std::string_view DocumentAsCp932(std::string_view fileBytes, TextEncoding encoding, std::string& converted);

}  // namespace kardo_check

// The plug-in's status text that the stand-in editor reads back: written
// from its documented wording in code page 932 bytes, never taken from the
// plug-in, as the numbers of editor_numbers.h are.
#pragma once

namespace standin {

// ﾃｷｽﾄ検索[検索情報]%d,%s: the keyword's position in the line, and the name
// the command looks for.
constexpr char kSearchInfoFormat[] = "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5[\x8C\x9F\x8D\xF5\x8F\xEE\x95\xF1]%d,%s";

}  // namespace standin

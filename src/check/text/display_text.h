// How the checker shows text: code page 932 bytes as UTF-8, with what would
// break a line or is no character written \xHH, and JSON's string form.
#pragma once

#include <string>
#include <string_view>

namespace kardo_check {

// Each code page 932 character as UTF-8; a control byte, a lone lead byte
// and a byte or pair without a character as \xHH (uppercase), so that a
// line of output keeps its fields and shows what the bytes were. Appended
// to out.
void AppendDisplayCp932(std::string_view bytes, std::string& out);

// A name on disk (UTF-8, or bytes that are not) for a line a person reads:
// its control bytes and the bytes that are not UTF-8 as \xHH, and a
// backslash of the name doubled where it would otherwise read as the start
// of such an escape (before an x, a backslash or an escaped byte), so that
// no two names show alike while a Windows path's separators stay single.
void AppendDisplayUtf8(std::string_view text, std::string& out);

// Whether AppendDisplayUtf8 shows every byte of text as it is: valid UTF-8
// without a control byte.
bool ShowsAsWritten(std::string_view text);

// A JSON string, quotes included; text is valid UTF-8.
void AppendJsonString(std::string_view text, std::string& out);
// UTF-8 text, or a name on disk, as a JSON string: shown as
// AppendDisplayUtf8 shows it, its backslashes single. A name that does not
// show as written needs its bytes beside it (AppendHexBytes).
void AppendJsonShownUtf8(std::string_view text, std::string& out);
// The bytes as two uppercase hex digits each, "4EFF".
void AppendHexBytes(std::string_view bytes, std::string& out);
// The bytes of out from `from` on escaped as inside a JSON string, in place.
void EscapeJsonFrom(std::size_t from, std::string& out);

}  // namespace kardo_check

// How the checker shows text: code page 932 bytes as UTF-8, with what would
// break a line or is no character written \xHH, and JSON's string form.
#pragma once

#include <string>
#include <string_view>

namespace kardo_check {

// Each code page 932 character as UTF-8; a control byte, a lone lead byte
// and a byte or pair without a character as \xHH (uppercase), so that a
// line of output keeps its fields and shows what the bytes were.
std::string DisplayCp932(std::string_view bytes);
void AppendDisplayCp932(std::string_view bytes, std::string& out);

// UTF-8 text (a path) with its control bytes and the bytes that are not
// UTF-8 as \xHH.
std::string DisplayUtf8(std::string_view text);
void AppendDisplayUtf8(std::string_view text, std::string& out);

// A JSON string, quotes included; text is valid UTF-8 (DisplayCp932 and
// DisplayUtf8 give it).
std::string JsonString(std::string_view text);
void AppendJsonString(std::string_view text, std::string& out);
// The bytes of out from `from` on escaped as inside a JSON string, in place.
void EscapeJsonFrom(std::size_t from, std::string& out);

}  // namespace kardo_check

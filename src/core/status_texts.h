// The command's status texts and its message box, in code page 932. Written
// as hex escapes so the source stays ASCII and no compiler charset option is
// needed; the glyphs are in the comments. Pure.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "candidate.h"
#include "reference.h"
#include "settings_table.h"

// ﾃｷｽﾄ検索[検索情報]%d,%s
constexpr char kSearchInfoFormat[] = "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5[\x8C\x9F\x8D\xF5\x8F\xEE\x95\xF1]%d,%s";
// ﾃｷｽﾄ検索[成功]:%s
constexpr char kFoundFormat[] = "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5[\x90\xAC\x8C\xF7]:%s";
// ﾃｷｽﾄ検索[失敗]:%s
constexpr char kNotFoundFormat[] = "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5[\x8E\xB8\x94\x73]:%s";

// ﾃｷｽﾄ検索中, then N squares □, then :%s. Directory k shows format N(k),
// which counts 1 to 10 twice over the twenty directories.
constexpr int kProgressFormatCount = 10;
constexpr const char* kProgressFormats[kProgressFormatCount] = {
    "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5\x92\x86\x81\xA0:%s",  // ﾃｷｽﾄ検索中□:%s
    "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5\x92\x86\x81\xA0\x81\xA0:%s",
    "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5\x92\x86\x81\xA0\x81\xA0\x81\xA0:%s",
    "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5\x92\x86\x81\xA0\x81\xA0\x81\xA0\x81\xA0:%s",
    "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5\x92\x86\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0:%s",
    "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5\x92\x86\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0:%s",
    "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5\x92\x86\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0:%s",
    "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5\x92\x86\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0:%s",
    "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5\x92\x86\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0"
    ":%s",
    "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5\x92\x86\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0\x81\xA0"
    "\x81\xA0:%s",  // ﾃｷｽﾄ検索中□□□□□□□□□□:%s
};

constexpr int ProgressFormatIndex(int directory) { return (directory - 1) % kProgressFormatCount; }

// The message box of a failed directory change: ｶﾚﾝﾄﾃﾞﾚｸﾄを変更出来ませんでした
constexpr char kDirectoryChangeFailedText[] =
    "\xB6\xDA\xDD\xC4\xC3\xDE\xDA\xB8\xC4\x82\xF0\x95\xCF\x8D\x58\x8F\x6F\x97\x88\x82\xDC\x82\xB9\x82\xF1\x82\xC5"
    "\x82\xB5\x82\xBD";
constexpr char kMessageBoxCaption[] = "KARDO";

// Buffers that hold the longest text that can occur, so that no text is cut.
constexpr std::uint32_t FormatBytes(const char* format) {
    return static_cast<std::uint32_t>(std::char_traits<char>::length(format));
}
constexpr std::uint32_t kConversionBytes = 2;     // "%d" or "%s"
constexpr std::uint32_t kMaxPositionDigits = 11;  // "-2147483648"
constexpr std::uint32_t kSearchInfoCapacity =
    FormatBytes(kSearchInfoFormat) - 2 * kConversionBytes + kMaxPositionDigits + (kNameCapacity - 1) + 1;
constexpr std::uint32_t kProgressCapacity =
    FormatBytes(kProgressFormats[kProgressFormatCount - 1]) - kConversionBytes + (kLongDirectoryCapacity - 1) + 1;
constexpr std::uint32_t kOutcomeCapacity =
    std::max(FormatBytes(kFoundFormat), FormatBytes(kNotFoundFormat)) - kConversionBytes + (kCandidateCapacity - 1) + 1;

// Msg of the command (search-info and progress texts) and of a candidate.
constexpr std::uint32_t kCommandMessageCapacity = std::max(kSearchInfoCapacity, kProgressCapacity);
constexpr std::uint32_t kCandidateMessageCapacity = kOutcomeCapacity;

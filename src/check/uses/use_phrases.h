// What --used-by and --unused say to the user, in both languages.
#pragma once

#include "check/text/language.h"

namespace kardo_check {

// The answers' lines, behind the status word.
constexpr Phrase kUnknownAnswer{"{1}: unknown, it depends on a folder that no --map names",
                                "{1}: 不明（どの --map にも書かれていないフォルダーしだい）"};
constexpr Phrase kNoLineOpens{"no checked line opens it", "確かめたどの行からも開かれていない"};
constexpr Phrase kOnlyUnknownMightOpen{"only a line whose answer is unknown might open it: ",
                                       "開くかもしれないのは、開くファイルが不明な行だけ: "};

// Notes on standard error; {1} is a file.
constexpr Phrase kFileNotOpened{"{1}: no checked line opens it", "{1}: 確かめたどの行からも開かれていない"};
constexpr Phrase kLeftOutOfMemory{"{1}: left out of the answer: out of memory", "{1}: メモリー不足のため答えから除外"};
constexpr Phrase kCannotTellFile{"{1}: cannot tell which file it is: {2}", "{1}: どのファイルか判別できない: {2}"};
constexpr Phrase kCannotRead{"{1}: cannot read: {2}", "{1}: 読めない: {2}"};
constexpr Phrase kCannotWriteAnswer{"cannot write to standard output: {1}", "標準出力に書き込めない: {1}"};

}  // namespace kardo_check

// The report's messages that are built from pieces, in Japanese: each a
// whole sentence with its values where Japanese puts them; the severity
// word and the id around them stay English, and JSON keeps a warning's
// English.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "check/report/report.h"
#include "japanese_messages.h"
#include "report_fixtures.h"

using namespace kardo_check;
using kardo_check_test::JapaneseMessages;

namespace {

// Renders one result as the report would write it in the given format. AppendResult appends to
// `out`, so the string starts empty and holds this result's text alone, line end included.
std::string Lines(OutputFormat format, const LineResult& result) {
    ReportForm form;
    form.format = format;
    form.workingFolder = kWorkingFolder;
    form.found = true;
    std::string out;
    AppendResult(form, kFile, result, out);
    return out;
}

// A SARIF result's message field.
std::string SarifMessage(const LineResult& result) {
    const std::string lines = Lines(OutputFormat::kSarif, result);
    // Cuts from the message key up to the comma before the locations key, so the expected text
    // ends with the brace that closes the message object. Were the key absent, `from` would be
    // npos and substr would throw std::out_of_range.
    const std::size_t from = lines.find("\"message\"");
    return lines.substr(from, lines.find(",\"locations\"") - from);
}

// With the prefix empty and a reason set, the line carries the reason word for word: its row
// expects REASON where the other unknown row has the sentence about --map.
LineResult UnknownByTheFolder() {
    LineResult r = Unknown();
    r.unmappedPrefix.clear();
    r.unknownReason = "REASON";
    return r;
}

// A warning as a run in Japanese keeps it: its message and its English.
LineResult JapaneseWarning() {
    LineResult r = WarningOnly();
    // The message comes before its English, and the JSON row expects the second of the two.
    // Writing to element 0 relies on WarningOnly() holding a warning already.
    r.warnings[0] = {WarningKind::kKeywordCase, "\xE8\xAD\xA6\xE5\x91\x8A", "the warning"};  // 警告
    return r;
}

// No two counts are equal and none is zero, so a value put in the wrong place of the sentence
// shows, and the parts that a zero count drops are all there.
RunTally EveryCount() {
    RunTally tally;
    tally.files = 7;
    tally.referenceLines = 12;
    tally.found = 5;
    tally.missing = 1;
    tally.unknown = 2;
    tally.noise = 3;
    tally.disabled = 4;
    tally.ignored = 6;
    tally.warnings = 8;
    tally.unreadable = 9;
    tally.skipped = 10;
    return tally;
}

// The end of a SARIF document that keeps more notes than it has room for.
std::string SarifEndWithNotesLeftOut() {
    ReportForm form;
    form.format = OutputFormat::kSarif;
    ReportStream stream(form);
    // The row for this expects 3 notes left out, so 1000 of the 1003 are kept.
    for (int i = 0; i < 1003; ++i) stream.Note("n");
    const std::string end = stream.End(RunTally());
    // The note about the left-out ones is the last object that opens with a level; searching from
    // the back skips the kept notes, and the rest of the string brings the closing brackets along.
    const std::size_t last = end.rfind("{\"level\"");
    return end.substr(last);
}

struct JapaneseRow {
    const char* name;
    // A function rather than a finished string, so that the text is built anew at each call, in
    // the language then in force. Lambdas without captures convert to this pointer.
    std::string (*say)();
    std::string japanese;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in place of its raw
// bytes.
void PrintTo(const JapaneseRow& row, std::ostream* os) { *os << row.name; }

class ReportInJapanese : public testing::TestWithParam<JapaneseRow> {};

TEST_P(ReportInJapanese, WholeSentenceWithItsValues) {
    const std::string english = GetParam().say();
    {
        // Japanese lasts as long as this object. The English taken before and compared after the
        // block shows that its end restores the language and that no text stays behind from the
        // Japanese call.
        JapaneseMessages inJapanese;
        EXPECT_EQ(GetParam().say(), GetParam().japanese);
    }
    // The English is never required to differ from the Japanese, since a row such as
    // found_has_no_words reads the same in both.
    EXPECT_EQ(GetParam().say(), english);
}

// In summary_of_one the noise, disabled and ignored parts vanish at zero, while missing, unknown,
// unreadable and skipped are still written as 0. Seconds are given to two places: 0.014 becomes
// 0.01.
const JapaneseRow kRows[] = {
    {"missing", [] { return Lines(OutputFormat::kMsvc, Missing()); },
     "src/PAY.CBL(3): error: cb TAXTABLE: 見つかりません（候補を 10 個試しました） [missing]\n"},
    {"missing_after_one", [] { return Lines(OutputFormat::kGnu, Missing(1)); },
     "src/PAY.CBL:3:2: error: cb TAXTABLE: 見つかりません（候補を 1 個試しました） [missing]\n"},
    {"unknown_by_a_prefix", [] { return Lines(OutputFormat::kMsvc, Unknown()); },
     "src/PAY.CBL(4): warning: include STDIO.H: どの --map にもないフォルダー C:\\LIB に頼っています [unknown]\n"},
    {"unknown_by_the_folder", [] { return Lines(OutputFormat::kGnu, UnknownByTheFolder()); },
     "src/PAY.CBL:4:1: warning: include STDIO.H: REASON [unknown]\n"},
    {"found_has_no_words", [] { return Lines(OutputFormat::kMsvc, Found()); },
     "src/PAY.CBL(12): note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> src/COPY/DATEWORK.CBL [found]\n"},
    {"github_message", [] { return Lines(OutputFormat::kGithub, Missing()); },
     "::error title=missing,file=src/PAY.CBL,line=3,col=2::cb TAXTABLE: 見つかりません（候補を 10 個試しました）\n"},
    {"sarif_message", [] { return SarifMessage(Unknown()); },
     "\"message\":{\"text\":\"include STDIO.H: どの --map にもないフォルダー C:\\\\LIB に頼っています\"}"},
    {"json_keeps_the_english", [] { return Lines(OutputFormat::kJson, JapaneseWarning()); },
     R"({"type":"reference","file":"src/PAY.CBL","line":7,"column":1,"keyword":null,"name":null,"candidate":null,"resolved":null,)"
     R"("status":"none","tried":0,"warnings":[{"kind":"keyword-case","message":"the warning"}]})"
     "\n"},
    {"summary_with_every_count", [] { return SummaryLine(EveryCount(), 0.014); },
     "ファイル 7 個、参照の行 12 行：見つかった 5、見つからない 1、わからない 2、ノイズとして外した行 3（--keep-noise で"
     "確かめます）、--disable で外した問題 4、--ignore で無視した参照 6、警告 8、読めなかった 9、飛ばした 10、0.01 秒"},
    {"summary_of_one", [] { return SummaryLine(RunTally{1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0}, 1.5); },
     "ファイル 1 個、参照の行 1 行：見つかった 1、見つからない 0、わからない 0、警告 1、読めなかった 0、飛ばした 0、"
     "1.50 秒"},
    {"sarif_notes_left_out", SarifEndWithNotesLeftOut,
     "{\"level\":\"note\",\"message\":{\"text\":\"ほかの注記 3 件は標準エラーにあります\"}}]}]}]}\n"},
};

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// characters valid there.
INSTANTIATE_TEST_SUITE_P(Table, ReportInJapanese, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<JapaneseRow>& info) { return std::string(info.param.name); });

// SARIF's rules in the run's language, their ids and levels as in English.
TEST(SarifRulesInJapanese, TextsTranslatedStructureKept) {
    ReportForm form;
    form.format = OutputFormat::kSarif;
    const std::string english = ReportStream(form).Start();
    std::string japanese;
    {
        JapaneseMessages inJapanese;
        // A new stream, so that this start is written from the same state as the English one and
        // only the language differs.
        japanese = ReportStream(form).Start();
    }
    EXPECT_NE(japanese, english);
    EXPECT_NE(japanese.find("\"shortDescription\":{\"text\":\"コマンドは参照のファイルを見つけられません。\"}"),
              std::string::npos)
        << japanese;
    for (const char* kept : {"{\"id\":\"missing\",", "{\"id\":\"hidden-by-extension\",",
                             "\"defaultConfiguration\":{\"level\":\"error\"}"}) {
        EXPECT_NE(japanese.find(kept), std::string::npos) << kept;
    }
    // Equal numbers of opening braces show that no object was lost or added. Braces inside the
    // texts count too, so a translation must keep as many as its English.
    EXPECT_EQ(std::count(japanese.begin(), japanese.end(), '{'), std::count(english.begin(), english.end(), '{'));
}

}  // namespace

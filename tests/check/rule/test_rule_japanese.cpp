// The rule's messages that are built from pieces, in Japanese: each a whole
// sentence with its values where Japanese puts them, and each warning's
// English kept beside it for JSON, the same as an English run's.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "check/rule/document_folder_model.h"
#include "check/rule/extension_advice.h"
#include "check/rule/line_warnings.h"
#include "check/rule/reference_kind.h"
#include "core/bounded_string.h"
#include "core/reference.h"
#include "core/stored_setting.h"
#include "candidate_files.h"
#include "japanese_messages.h"

using namespace kardo_check;
using kardo_check_test::CandidateFiles;
using kardo_check_test::JapaneseMessages;

namespace {

// What a row says, and for a warning the English that JSON shows.
struct Said {
    std::string message;
    std::string json;  // empty: no warning
};

// The one warning of line, with the walk's answer found (null: none) and
// Ftype3 set to ftype3.
Said Warned(const char* line, std::set<std::string> files, const RuleAnswer* found = nullptr,
            const char* ftype3 = "") {
    SearchSettingsBlock settings{};
    SetDefaultSettings(settings);
    // Extension counts from 1, so this fills the third place. Rows that pass no ftype3 expect the
    // settings' list to read .CBL .COB, and the one that passes .CPY tests an extension that is
    // listed but comes too late.
    CopyBounded(settings.Extension(3), kExtensionCapacity, ftype3);
    // The context keeps pointers to the settings, this folder and the candidate files, so all
    // three are named locals that outlive the AddLineWarnings call.
    const std::string folder = "/doc";
    CandidateFiles existence(std::move(files));
    // The default kinds leave CALL out, and the quoted_call row needs it.
    WarningContext context{&settings, DefaultKinds() | KindBit(ReferenceKind::kCall), &folder, &existence};
    context.found = found;
    std::vector<LineWarning> warnings;
    AddLineWarnings(line, context, ContainsReferenceKeyword(line), warnings);
    // With none or several warnings the count becomes the message. The row then fails showing that
    // number, and warnings[0] is never read from an empty vector.
    if (warnings.size() != 1) return {"warnings: " + std::to_string(warnings.size()), ""};
    return {warnings[0].message, EnglishMessage(warnings[0])};
}

// The doubled escapes stand for two real backslashes, as in the rows' candidate names and expected
// texts. This answer leads to the wording that names the file opened instead; the unknown one
// below leads to the wording that another file may be opened.
const RuleAnswer kFoundCbl{Existence::kExists, ".\\\\X.CBL", 1, 1};
const RuleAnswer kUnknownAnswer{Existence::kUnknown, "", 0, 0};

Said Advice(std::size_t others, bool opens) {
    ExtensionChange change;
    // When false, the expected sentence says that no position helps, and neither the assignments
    // nor the position set below appear in it.
    change.opens = opens;
    change.assignments = "Ftype2=.CPY Ftype3=.COB";
    change.position = 2;
    return {AdviceText(change, ".CPY", others), ""};
}

// In the yen sign row, code page 932 turns U+00A5 into the backslash byte, so C:\SRC\A¥B.CBL seems
// to have the folder C:\SRC\A.
Said FolderReason(const std::u16string& path) { return {ModelDocumentFolder(path).reason, ""}; }

Said KindListError(const char* list) {
    KindSet kinds = 0;
    std::string error;
    // The result is not checked: a list that was accepted would leave error empty, and the row's
    // comparison would fail.
    ParseKindList(list, kinds, error);
    return {error, ""};
}

const std::u16string kDeepFolder = u"C:\\" + std::u16string(120, u'A') + u"\\" + std::u16string(134, u'B');

struct JapaneseRow {
    const char* name;
    // A function rather than a finished text, because the message is built in the language in
    // force when it is called, and the test calls it three times. Being a plain function pointer,
    // it takes only lambdas that capture nothing.
    Said (*say)();
    std::string japanese;
};

void PrintTo(const JapaneseRow& row, std::ostream* os) { *os << row.name; }

class RuleInJapanese : public testing::TestWithParam<JapaneseRow> {};

TEST_P(RuleInJapanese, WholeSentenceWithItsValues) {
    const Said english = GetParam().say();
    Said japanese;
    {
        // Japanese lasts as long as this object. Without the inner braces it would live to the end
        // of the test, and the last check would compare a Japanese message with the English one.
        JapaneseMessages inJapanese;
        japanese = GetParam().say();
    }
    EXPECT_EQ(japanese.message, GetParam().japanese);
    // JSON's text does not change with the language.
    EXPECT_EQ(japanese.json, english.json);
    // Back in English afterwards.
    EXPECT_EQ(GetParam().say().message, english.message);
}

const JapaneseRow kRows[] = {
    {"keyword_case", [] { return Warned("       copy DATEWORK.", {}); },
     "コマンドは \"copy\" ではなく大文字の \"COPY \" を探すので、\"copy\" を名前として取ります。COPY は大文字で書いて"
     "ください"},
    {"tab_after_keyword", [] { return Warned("       COPY\tDATEWORK.", {}); },
     "コマンドはタブではなく空白の付いた \"COPY \" を探すので、\"COPY\\x09DATEWORK\" を名前として取ります。COPY の後ろ"
     "には空白を書いてください"},
    {"second_copy", [] { return Warned("       COPY A. COPY B.", {}); },
     "コマンドは行の最初の COPY 文だけをたどり、\"A\" を名前として取ります。COPY 文は 1 行に 1 つずつ書いてください"},
    {"quoted_copy", [] { return Warned("       COPY 'A'.", {}); },
     "コマンドはアポストロフィーを名前に残したまま \"'A'\" という名前のファイルを探します。名前は二重引用符で囲むか、"
     "引用符を付けずに書いてください"},
    {"quoted_call", [] { return Warned("       CALL 'SUB'.", {}); },
     "コマンドはアポストロフィーを名前に残したまま \"'SUB'\" という名前のファイルを探すので、この行が呼び出すプロ"
     "グラムは開きません。CALL はそのままにして、プログラムはその名前で開いてください"},
    {"foreign_extension_opens_nothing", [] { return Warned("       COPY X.CPY.", {".\\\\X.CPY"}); },
     "コマンドは \"X.CPY\" をピリオドで切り、\"X\" に設定の拡張子（.CBL .COB）を付けて探すので、.\\\\X.CPY は開かず、"
     "何も開きません。Ftype3=.CPY と設定すれば開きます（.CPY を拡張子の 3 番目に置きます）。この文書のほかの参照行"
     "の答えは変わりません"},
    {"foreign_extension_opens_another",
     [] { return Warned("       COPY X.CPY.", {".\\\\X.CPY", ".\\\\X.CBL"}, &kFoundCbl); },
     "コマンドは \"X.CPY\" をピリオドで切り、\"X\" に設定の拡張子（.CBL .COB）を付けて探すので、.\\\\X.CPY ではなく "
     ".\\\\X.CBL を開きます。Ftype1=.CPY Ftype2=.CBL Ftype3=.COB と設定すれば開きます（.CPY を拡張子の 1 番目に置き"
     "ます）。この文書のほかの参照行の答えは変わりません"},
    {"foreign_extension_may_open_another",
     [] { return Warned("       COPY X.CPY.", {".\\\\X.CPY"}, &kUnknownAnswer); },
     "コマンドは \"X.CPY\" をピリオドで切り、\"X\" に設定の拡張子（.CBL .COB）を付けて探すので、.\\\\X.CPY ではなく"
     "別のファイルを開くことがあります。Ftype3=.CPY と設定すれば開きます（.CPY を拡張子の 3 番目に置きます）。この文"
     "書のほかの参照行の答えは変わりません"},
    {"hidden_by_a_later_extension",
     [] { return Warned("       COPY X.", {".\\\\X.CPY", ".\\\\X.CBL"}, &kFoundCbl, ".CPY"); },
     "設定の拡張子で .CBL が .CPY より前にあるので、コマンドは .\\\\X.CBL を開き、隣の .\\\\X.CPY は決して開きませ"
     "ん。Ftype1=.CPY Ftype2=.CBL Ftype3=.COB と設定すれば開きます（.CPY を拡張子の 1 番目に置きます）。この文書の"
     "ほかの参照行の答えは変わりません"},
    {"hidden_by_the_walks_extension", [] { return Warned("       COPY X.", {".\\\\X.CPY", ".\\\\X.CBL"}, &kFoundCbl); },
     ".cpy は設定の拡張子にないので、コマンドは .\\\\X.CBL を開き、隣の .\\\\X.cpy は決して開きません。Ftype1=.cpy "
     "Ftype2=.CBL Ftype3=.COB と設定すれば開きます（.cpy を拡張子の 1 番目に置きます）。この文書のほかの参照行の答"
     "えは変わりません"},
    {"advice_one_other_line", [] { return Advice(1, true); },
     "Ftype2=.CPY Ftype3=.COB と設定すれば開きます（.CPY を拡張子の 2 番目に置きます）。この文書のほかの参照行 1 行"
     "の答えも変わります"},
    {"advice_other_lines", [] { return Advice(7, true); },
     "Ftype2=.CPY Ftype3=.COB と設定すれば開きます（.CPY を拡張子の 2 番目に置きます）。この文書のほかの参照行 7 行"
     "の答えも変わります"},
    {"advice_no_place", [] { return Advice(0, false); }, ".CPY を設定の拡張子のどの位置に入れても開きません"},
    {"folder_cut_at_the_yen_sign", [] { return FolderReason(u"C:\\SRC\\A\u00A5B.CBL"); },
     "コマンドは文書のフルパスをコード ページ 932 で受け取り、文書のフォルダーではなく C:\\SRC\\A に移るので、相対の"
     "候補はそのフォルダーしだいになります"},
    {"folder_cut_at_259_bytes",
     [] { return FolderReason(kDeepFolder + u"\\CCCC\\" + std::u16string(300 - kDeepFolder.size() - 6, u'N')); },
     "コマンドは文書のフルパス（コード ページ 932 で 300 バイト）の先頭 259 バイトだけを受け取り、文書のフォルダー"
     "ではなく C:\\" + std::string(120, 'A') + "\\" + std::string(134, 'B') +
         " に移るので、相対の候補はそのフォルダーしだいになります"},
    {"unknown_kind", [] { return KindListError("copy,cpy"); },
     "'cpy' という種類はありません（種類：drive、copy、cb、call、include、word、all）"},
};

// The row's name becomes the end of the test's name, so it must be unique in the table and hold
// only ASCII letters, digits and underscores; GoogleTest stops the program on a duplicate or
// invalid one.
INSTANTIATE_TEST_SUITE_P(Table, RuleInJapanese, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<JapaneseRow>& info) { return std::string(info.param.name); });

}  // namespace

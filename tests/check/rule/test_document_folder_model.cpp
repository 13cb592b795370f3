// The document's folder as the command reaches it from the full path the
// editor hands over: in code page 932, in MAX_PATH bytes, cut at its last
// '\'. The cut is walked by characters, so a trail byte 5C is no separator.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "check/rule/document_folder_model.h"

using namespace kardo_check;

namespace {

struct FolderRow {
    const char* name;
    std::u16string path;
    FolderAccess access;
    const char* inReason;  // a part of the reason; "" for kCurrent
};

void PrintTo(const FolderRow& row, std::ostream* os) { *os << row.name; }

// A path of exactly total UTF-16 units (all ASCII but the ones given):
// folder, then '\', then a file name that fills it up.
std::u16string PathOf(const std::u16string& folder, std::size_t total) {
    return folder + u"\\" + std::u16string(total - folder.size() - 1, u'N');
}

const std::u16string kDeepFolder = u"C:\\" + std::u16string(120, u'A') + u"\\" + std::u16string(134, u'B');  // 258

class DocumentFolderModelTest : public testing::TestWithParam<FolderRow> {};

TEST_P(DocumentFolderModelTest, AsTheCommandCutsAndChanges) {
    const FolderRow& row = GetParam();
    const DocumentFolderModel model = ModelDocumentFolder(row.path);
    EXPECT_EQ(model.access, row.access) << model.reason;
    EXPECT_EQ(model.reason.empty(), row.access == FolderAccess::kCurrent) << model.reason;
    EXPECT_NE(model.reason.find(row.inReason), std::string::npos) << model.reason;
}

const FolderRow kFolderRows[] = {
    {"plain", u"C:\\SRC\\PROG.CBL", FolderAccess::kCurrent, ""},
    {"japanese_with_trail_byte_5c", u"C:\\\u30BD\u30FC\u30B9\\PROG.CBL", FolderAccess::kCurrent, ""},  // ソース
    {"share", u"\\\\SRV\\SHARE\\PROG.CBL", FolderAccess::kCurrent, ""},
    {"portuguese_folder", u"C:\\SRC\\n\u00E3o iniciados\\PROG.CBL", FolderAccess::kNotCp932, "code page 932"},
    // The file name goes in the cut, whatever it became in code page 932...
    {"portuguese_file_name_only", u"C:\\SRC\\Flexibiliza\u00E7\u00E3o.CBL", FolderAccess::kCurrent, ""},
    // ...unless it became a '\': Windows writes the yen sign as 5C.
    {"yen_sign_in_file_name", u"C:\\SRC\\A\u00A5B.CBL", FolderAccess::kCutAway, "changes to C:\\SRC\\A instead"},
    {"lone_surrogate", u"C:\\SRC\\\xD800\\PROG.CBL", FolderAccess::kNotCp932, "code page 932"},
    // 259 bytes fit whole; from 260 on the command keeps 259, which still
    // holds the folder's separator when the folder is short.
    {"259_bytes", PathOf(u"C:\\SRC", 259), FolderAccess::kCurrent, ""},
    {"long_file_name_short_folder", PathOf(u"C:\\SRC", 400), FolderAccess::kCurrent, ""},
    {"folder_of_258_bytes", PathOf(kDeepFolder, 260), FolderAccess::kCurrent, ""},
    // The folder's separator at byte 259 falls behind the cut: the command
    // changes to the folder above.
    {"folder_of_259_bytes", PathOf(kDeepFolder + u"C", 261), FolderAccess::kCutAway,
     "changes to C:\\AAAAAAAAAA"},
    {"long_folder", PathOf(kDeepFolder + u"\\CCCC", 300), FolderAccess::kCutAway, "300 bytes, keeps its first 259"},
    // ソ is 83 5C: the bytes of 130 of them make the folder 260 bytes and the
    // cut falls on a trail byte 5C, which the command does not take for '\'.
    {"cut_on_a_trail_byte", u"C:\\" + std::u16string(128, u'\u30BD') + u"\\P.CBL", FolderAccess::kCutAway,
     "changes to C:\\ instead"},
};

INSTANTIATE_TEST_SUITE_P(Table, DocumentFolderModelTest, testing::ValuesIn(kFolderRows),
                         [](const testing::TestParamInfo<FolderRow>& info) { return std::string(info.param.name); });

TEST(DependsOnCurrentFolderTest, OnlyDrivePathsAndSharesDoNot) {
    EXPECT_FALSE(DependsOnCurrentFolder("C:\\LIB\\X.CBL"));
    EXPECT_FALSE(DependsOnCurrentFolder("\\\\SRV\\SHARE\\X.CBL"));
    EXPECT_TRUE(DependsOnCurrentFolder(".\\\\X.CBL"));
    EXPECT_TRUE(DependsOnCurrentFolder("..\\COPY\\X.CBL"));
    EXPECT_TRUE(DependsOnCurrentFolder("\\LIB\\X.CBL"));  // the current drive's root
    EXPECT_TRUE(DependsOnCurrentFolder("C:X.CBL"));       // drive C's current folder
}

}  // namespace

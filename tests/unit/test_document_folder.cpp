#include "core/document_folder.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct FolderCase {
    const char* name;
    const char* path;
    const char* folder;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class DocumentFolderTable : public testing::TestWithParam<FolderCase> {};

TEST_P(DocumentFolderTable, CutsAtTheLastSeparator) {
    const FolderCase& c = GetParam();
    std::string path = c.path;
    CutToDocumentFolder(&path[0], IsShiftJisLeadByte);
    EXPECT_EQ(std::string(path.c_str()), c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentFolderTable,
    testing::Values(
        FolderCase{"plain", "C:\\SRC\\PROG.CBL", "C:\\SRC"},
        // Trail bytes 0x5C are no separators.
        FolderCase{"file_name_ends_in_trail_5c", "C:\\SRC\\\x83\x5C\x81\x5B\x83\x58.CBL", "C:\\SRC"},  // ソース.CBL
        FolderCase{"only_trail_5c_after_folder", "C:\\SRC\\\x95\x5C", "C:\\SRC"},                        // 表
        FolderCase{"folder_ends_in_trail_5c", "C:\\\x83\x5C\\\x95\x5C.CBL", "C:\\\x83\x5C"},           // C:\ソ\表.CBL
        // 0x83 0x5C is ソ: the lead byte takes the 0x5C behind it.
        FolderCase{"lead_byte_takes_the_next_5c", "C:\\SRC\\A\x83\\B", "C:\\SRC"},
        // A drive root keeps its separator: "C:" is drive C's current directory.
        FolderCase{"drive_root", "C:\\PROG.CBL", "C:\\"},
        FolderCase{"drive_root_double_byte_name", "D:\\\x95\x5C.CBL", "D:\\"},  // D:\表.CBL
        FolderCase{"root_without_drive_stays_whole", "\\PROG.CBL", "\\PROG.CBL"},
        FolderCase{"no_separator", "PROG.CBL", "PROG.CBL"},
        FolderCase{"untitled", "", ""},
        FolderCase{"unc_share", "\\\\SERVER\\SHARE\\PROG.CBL", "\\\\SERVER\\SHARE"},
        FolderCase{"separator_at_index_2_without_colon", "AB\\C", "AB"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

}  // namespace

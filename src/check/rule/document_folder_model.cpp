/*
 * Replays on a document's path what the command does to it, to learn which folder the command ends
 * up in. The path is encoded to code page 932, shortened to the buffer's length and cut, then
 * decoded again and compared with the folder taken straight from the UTF-16 path. Only when the
 * two differ is a reason worded for the user. DependsOnCurrentFolder then tells which candidates
 * such a difference touches.
 */
#include "check/rule/document_folder_model.h"

#include "check/rule/cobol_line.h"
#include "check/text/cp932.h"
#include "check/text/display_text.h"
#include "check/text/language.h"
#include "check/windows/windows_path.h"
#include "core/document_folder.h"

namespace kardo_check {
namespace {

// As the command cuts file_id, on a copy of the bytes it was given.
std::string CutAsCommand(std::string pathCp932) {
    CutToDocumentFolder(pathCp932.data(), IsLeadByte);
    // The cut works inside the buffer and leaves the string's size alone, so the size is brought
    // back to the first NUL.
    pathCp932.resize(std::char_traits<char>::length(pathCp932.c_str()));
    return pathCp932;
}

// The same cut of the path as Windows names it: the document's own folder.
std::u16string_view FolderOf(std::u16string_view path) {
    const std::size_t separator = path.find_last_of(u'\\');
    if (separator == std::u16string_view::npos || separator == 0) return path;
    // C:\A.cbl has its separator at 2 and keeps it, giving C:\, since C: alone would mean the
    // drive's current folder; C:\src\A.cbl gives C:\src.
    const bool driveRoot = separator == 2 && path[1] == u':';
    return path.substr(0, separator + (driveRoot ? 1 : 0));
}

}  // namespace

DocumentFolderModel ModelDocumentFolder(std::u16string_view documentWindowsPath) {
    DocumentFolderModel model;
    const std::string cp932 = EncodeCp932(documentWindowsPath);
    const std::string handedOver = cp932.substr(0, kDocumentPathBytes - 1);
    const std::string commandFolder = CutAsCommand(handedOver);
    const std::u16string_view folder = FolderOf(documentWindowsPath);
    // Only folders are compared: an overlong path still passes when just its file name is cut
    // short.
    if (DecodeCp932(commandFolder) == folder) return model;
    // The round trip tests the folder alone and comes before the length, so a folder failing both
    // ways is reported as kNotCp932.
    if (DecodeCp932(EncodeCp932(folder)) != folder) {
        model.access = FolderAccess::kNotCp932;
        model.reason = Say(
            {"the document's folder cannot be written in code page 932, in which the editor hands its path to the "
             "command, so the command cannot make it current and a relative candidate depends on the editor's "
             "current folder",
             "エディターは文書のパスをコード ページ 932 でコマンドに渡しますが、文書のフォルダーはコード ページ 932 で"
             "書けないので、コマンドはそのフォルダーをカレントにできず、相対の候補はエディターのカレント フォルダー"
             "しだいになります"});
        return model;
    }
    model.access = FolderAccess::kCutAway;
    std::string shownFolder;
    AppendDisplayCp932(commandFolder, shownFolder);
    // A path of 300 bytes is handed over as 259, and the message names both numbers.
    if (cp932.size() > handedOver.size()) {
        model.reason = Fill({"the command gets the document's full path in code page 932, {1} bytes, keeps its first "
                             "{2}, and changes to {3} instead of the document's folder, so a relative candidate "
                             "depends on that folder",
                             "コマンドは文書のフルパス（コード ページ 932 で {1} バイト）の先頭 {2} バイトだけを受け"
                             "取り、文書のフォルダーではなく {3} に移るので、相対の候補はそのフォルダーしだいになり"
                             "ます"},
                            {std::to_string(cp932.size()), std::to_string(handedOver.size()), shownFolder});
        return model;
    }
    model.reason = Fill({"the command gets the document's full path in code page 932 and changes to {1} instead of the "
                         "document's folder, so a relative candidate depends on that folder",
                         "コマンドは文書のフルパスをコード ページ 932 で受け取り、文書のフォルダーではなく {1} に移る"
                         "ので、相対の候補はそのフォルダーしだいになります"},
                        {shownFolder});
    return model;
}

bool DependsOnCurrentFolder(std::string_view candidateCp932) {
    // Tested by exclusion, so any other kind of root counts as dependent.
    const WindowsRoot root = ParseWindowsRoot(DecodeCp932(candidateCp932)).root;
    return root != WindowsRoot::kDrive && root != WindowsRoot::kUnc;
}

}  // namespace kardo_check

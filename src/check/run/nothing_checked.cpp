/*
 * Builds the message for a run that checked nothing: what was looked for, where, and what was left
 * out. List joins each set into display text, and one of four templates is chosen by whether
 * include and exclude globs were given.
 */
#include "check/run/nothing_checked.h"

#include "check/text/display_text.h"
#include "check/text/language.h"

namespace kardo_check {

namespace {

// The before and after texts wrap each item, not the whole list: CBL and cpy with "*." before give
// "*.CBL, *.cpy". An empty list gives an empty string.
std::string List(const std::vector<std::string>& items, const char* before, const char* after) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += Say({", ", "、"});
        out += before;
        AppendDisplayUtf8(items[i], out);
        out += after;
    }
    return out;
}

}  // namespace

std::string NothingCheckedNote(const SourceFilter& filter, const std::vector<std::string>& paths) {
    const std::string folders = List(paths, "", "");
    // Quoted, so that a stray space in a glob shows.
    const bool byInclude = !filter.includeGlobs.empty();
    // Include globs replace the extensions in the message, so the extensions go unmentioned once
    // one is given. Only the extension templates below say "in any case".
    const std::string looked =
        byInclude ? List(filter.includeGlobs, "--include '", "'") : List(filter.extensions, "*.", "");
    if (filter.excludeGlobs.empty()) {
        if (byInclude) {
            return Fill({"no file checked: looked for {1} in {2}", "確かめたファイルはありません: {2} で {1} を探しました"},
                        {looked, folders});
        }
        return Fill({"no file checked: looked for {1} (in any case) in {2}",
                     "確かめたファイルはありません: {2} で {1}（大文字小文字を問わず）を探しました"},
                    {looked, folders});
    }
    const std::string excluded = List(filter.excludeGlobs, "--exclude '", "'");
    if (byInclude) {
        // The Japanese template uses the placeholders in another order, so the arguments must keep
        // the numbering of {1}, {2} and {3}, not the order of either sentence.
        return Fill({"no file checked: looked for {1} in {2}, leaving out {3}",
                     "確かめたファイルはありません: {2} で {3} を除いて {1} を探しました"},
                    {looked, folders, excluded});
    }
    return Fill({"no file checked: looked for {1} (in any case) in {2}, leaving out {3}",
                 "確かめたファイルはありません: {2} で {3} を除いて {1}（大文字小文字を問わず）を探しました"},
                {looked, folders, excluded});
}

}  // namespace kardo_check

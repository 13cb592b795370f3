#include "check/run/nothing_checked.h"

#include "check/text/display_text.h"

namespace kardo_check {

namespace {

void AppendList(const std::vector<std::string>& items, const char* before, const char* after, std::string& out) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ", ";
        out += before;
        AppendDisplayUtf8(items[i], out);
        out += after;
    }
}

}  // namespace

std::string NothingCheckedNote(const SourceFilter& filter, const std::vector<std::string>& paths) {
    std::string note = "no file checked: looked for ";
    // Quoted, so that a stray space in a glob shows.
    if (!filter.includeGlobs.empty()) {
        AppendList(filter.includeGlobs, "--include '", "'", note);
    } else {
        AppendList(filter.extensions, "*.", "", note);
        note += " (in any case)";
    }
    note += " in ";
    AppendList(paths, "", "", note);
    if (!filter.excludeGlobs.empty()) {
        note += ", leaving out ";
        AppendList(filter.excludeGlobs, "--exclude '", "'", note);
    }
    return note;
}

}  // namespace kardo_check

/*
 * Searches for a place among the settings' extensions at which the rule opens the wanted file, by
 * running the rule again on a changed copy of the settings for each place. The first place that
 * works yields the changed settings, the assignments that lead there and the place's number, which
 * AdviceText then puts into a sentence. The count of other lines affected comes from the caller,
 * between the two steps.
 */
#include "check/rule/extension_advice.h"

#include <cstring>

#include "check/rule/rule_answer.h"
#include "check/text/ascii_case.h"
#include "check/text/display_text.h"
#include "check/text/language.h"
#include "core/bounded_string.h"

namespace kardo_check {
namespace {

// The settings with extension at place (1-based), the entries from there on
// one place further back; the extension stands there alone (Windows finds
// .cpy and .CPY alike).
SearchSettingsBlock WithExtensionAt(const SearchSettingsBlock& settings, std::string_view extension, int place) {
    // A copy, so that each place is tried from the caller's settings and not from the place tried
    // before.
    SearchSettingsBlock changed = settings;
    std::string entries[kExtensionCount];
    int count = 0;
    for (int j = 1; j <= kExtensionCount; ++j) {
        const char* entry = settings.Extension(j);
        // Empty entries and the extension itself, in any case, are left out, so gaps close up:
        // .CBL, empty, .cpy, .COB becomes .CBL, .COB.
        if (entry[0] != '\0' && !EqualIgnoringAsciiCase(entry, extension)) entries[count++] = entry;
    }
    std::string placed[kExtensionCount];
    int at = 0;
    for (int i = 0; i < count && at < kExtensionCount; ++i) {
        if (at == place - 1) placed[at++] = std::string(extension);
        // The extension may just have filled the last slot: at place 5 with five other entries it
        // takes the fifth, and the old fifth entry is dropped here.
        if (at < kExtensionCount) placed[at++] = entries[i];
    }
    // The loop places the extension only in front of an entry; behind the last one, as at place 3
    // with two entries, it goes in here. A place further back than that would leave it out, which
    // AdviseExtension's starting place prevents.
    if (at == place - 1 && at < kExtensionCount) placed[at++] = std::string(extension);
    for (int j = 1; j <= kExtensionCount; ++j) {
        // Slots past the last entry hold empty strings, which overwrite what the copied settings
        // had there.
        CopyBounded(changed.Extension(j), kExtensionCapacity, placed[j - 1].c_str());
    }
    return changed;
}

// Counts with the same test WithExtensionAt filters by, so that one more than the result is the
// furthest place without a gap.
int OtherExtensions(const SearchSettingsBlock& settings, std::string_view extension) {
    int count = 0;
    for (int j = 1; j <= kExtensionCount; ++j) {
        const char* entry = settings.Extension(j);
        count += entry[0] != '\0' && !EqualIgnoringAsciiCase(entry, extension) ? 1 : 0;
    }
    return count;
}

std::string Assignments(const SearchSettingsBlock& from, const SearchSettingsBlock& to) {
    std::string text;
    for (int j = 1; j <= kExtensionCount; ++j) {
        // Compared byte for byte, so a change of case alone, .cpy to .CPY, is listed too.
        if (std::strcmp(from.Extension(j), to.Extension(j)) == 0) continue;
        if (!text.empty()) text += ' ';
        // The rows of the directories come before those of the extensions, so extension 1 is at
        // index kDirectoryCount.
        text += kSettingRows[kDirectoryCount + j - 1].valueName;
        text += '=';
        AppendDisplayCp932(to.Extension(j), text);
    }
    return text;
}

}  // namespace

ExtensionChange AdviseExtension(const SearchSettingsBlock& settings, std::string_view extensionCp932,
                                const char* name, std::string_view wantedCandidate,
                                const std::string& documentFolder, CandidateExistence& existence) {
    ExtensionChange change;
    // An extension that does not fit an entry cannot be set.
    if (extensionCp932.empty() || extensionCp932.size() >= kExtensionCapacity) return change;
    const int last = OtherExtensions(settings, extensionCp932) + 1;
    // From the back, so that as few entries as possible lose their turn to the extension: with two
    // others the places are 3, 2, 1; with five, last is 6 and the search starts at 5.
    for (int place = last > kExtensionCount ? kExtensionCount : last; place >= 1; --place) {
        const SearchSettingsBlock changed = WithExtensionAt(settings, extensionCp932, place);
        const RuleAnswer answer = AnswerWith(changed, name, documentFolder, existence);
        // Opening some file is not enough: an earlier entry or folder may still win, and then the
        // next place is tried.
        if (answer.outcome != Existence::kExists || answer.candidate != wantedCandidate) continue;
        change.opens = true;
        change.changed = changed;
        change.assignments = Assignments(settings, changed);
        change.position = place;
        return change;
    }
    // Only opens tells this result apart: the other fields keep their defaults and are no settings
    // to apply.
    return change;
}

std::string AdviceText(const ExtensionChange& change, std::string_view extensionCp932, std::size_t othersChanged) {
    return AdviceText(change, extensionCp932, othersChanged, MessageLanguage());
}

std::string AdviceText(const ExtensionChange& change, std::string_view extensionCp932, std::size_t othersChanged,
                       Language language) {
    // The extension arrives in code page 932 and is converted here, while change.assignments was
    // already converted when it was built.
    std::string extension;
    AppendDisplayCp932(extensionCp932, extension);
    if (!change.opens) {
        return Fill({"no place of {1} among the settings' extensions opens it",
                     "{1} を設定の拡張子のどの位置に入れても開きません"},
                    language, {extension});
    }
    const std::string place = std::to_string(change.position);
    const std::string others = std::to_string(othersChanged);
    // {1} the assignments, {2} the extension, {3} its place, {4} the other lines.
    if (othersChanged == 0) {
        return Fill({"set {1} ({2} in place {3} of the extensions) to open it; no other reference line of this "
                     "document changes its answer",
                     "{1} と設定すれば開きます（{2} を拡張子の {3} 番目に置きます）。この文書のほかの参照行の答えは"
                     "変わりません"},
                    language, {change.assignments, extension, place});
    }
    // A case of its own for the English singular; the Japanese wording is the same as for several
    // lines.
    if (othersChanged == 1) {
        return Fill({"set {1} ({2} in place {3} of the extensions) to open it; that changes the answer of {4} other "
                     "reference line of this document",
                     "{1} と設定すれば開きます（{2} を拡張子の {3} 番目に置きます）。この文書のほかの参照行 {4} 行の"
                     "答えも変わります"},
                    language, {change.assignments, extension, place, others});
    }
    return Fill({"set {1} ({2} in place {3} of the extensions) to open it; that changes the answer of {4} other "
                 "reference lines of this document",
                 "{1} と設定すれば開きます（{2} を拡張子の {3} 番目に置きます）。この文書のほかの参照行 {4} 行の"
                 "答えも変わります"},
                language, {change.assignments, extension, place, others});
}

}  // namespace kardo_check

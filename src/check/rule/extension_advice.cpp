#include "check/rule/extension_advice.h"

#include <cstring>

#include "check/rule/rule_answer.h"
#include "check/text/ascii_case.h"
#include "check/text/display_text.h"
#include "core/bounded_string.h"

namespace kardo_check {
namespace {

// The settings with extension at place (1-based), the entries from there on
// one place further back; the extension stands there alone (Windows finds
// .cpy and .CPY alike).
SearchSettingsBlock WithExtensionAt(const SearchSettingsBlock& settings, std::string_view extension, int place) {
    SearchSettingsBlock changed = settings;
    std::string entries[kExtensionCount];
    int count = 0;
    for (int j = 1; j <= kExtensionCount; ++j) {
        const char* entry = settings.Extension(j);
        if (entry[0] != '\0' && !EqualIgnoringAsciiCase(entry, extension)) entries[count++] = entry;
    }
    std::string placed[kExtensionCount];
    int at = 0;
    for (int i = 0; i < count && at < kExtensionCount; ++i) {
        if (at == place - 1) placed[at++] = std::string(extension);
        if (at < kExtensionCount) placed[at++] = entries[i];
    }
    if (at == place - 1 && at < kExtensionCount) placed[at++] = std::string(extension);
    for (int j = 1; j <= kExtensionCount; ++j) {
        CopyBounded(changed.Extension(j), kExtensionCapacity, placed[j - 1].c_str());
    }
    return changed;
}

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
        if (std::strcmp(from.Extension(j), to.Extension(j)) == 0) continue;
        if (!text.empty()) text += ' ';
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
    for (int place = last > kExtensionCount ? kExtensionCount : last; place >= 1; --place) {
        const SearchSettingsBlock changed = WithExtensionAt(settings, extensionCp932, place);
        const RuleAnswer answer = AnswerWith(changed, name, documentFolder, existence);
        if (answer.outcome != Existence::kExists || answer.candidate != wantedCandidate) continue;
        change.opens = true;
        change.changed = changed;
        change.assignments = Assignments(settings, changed);
        change.position = place;
        return change;
    }
    return change;
}

std::string AdviceText(const ExtensionChange& change, std::string_view extensionCp932, std::size_t othersChanged) {
    std::string extension;
    AppendDisplayCp932(extensionCp932, extension);
    if (!change.opens) return "no place of " + extension + " among the settings' extensions opens it";
    std::string text = "set " + change.assignments + " (" + extension + " in place " +
                       std::to_string(change.position) + " of the extensions) to open it";
    if (othersChanged == 0) return text + "; no other reference line of this document changes its answer";
    return text + "; that changes the answer of " + std::to_string(othersChanged) + " other reference line" +
           (othersChanged == 1 ? "" : "s") + " of this document";
}

}  // namespace kardo_check

// Advice about the settings' extensions, worked out by running the rule
// again with the change: a change is advised only when the walk with it
// opens the file the line names.
#pragma once

#include <string>
#include <string_view>

#include "check/text/language.h"
#include "check/windows/existence.h"
#include "core/settings_table.h"

namespace kardo_check {

// The settings' answers for the document's other reference lines under a
// change; the document's check gives it, since only it has the lines.
class OtherReferences {
public:
    // How many reference lines of the document other than exceptLine the
    // walk would answer differently with changed.
    virtual std::size_t CountChanged(const SearchSettingsBlock& changed, std::size_t exceptLine) = 0;

protected:
    ~OtherReferences() = default;
};

struct ExtensionChange {
    bool opens = false;          // false: no place of the extension opens the file
    SearchSettingsBlock changed{};
    std::string assignments;     // "Ftype1=.CPY Ftype2=.CBL Ftype3=.COB" (UTF-8)
    int position = 0;            // where the extension stands in changed (1..5)
};

// extensionCp932 (".CPY") put at each place among the settings' extensions,
// the entries from that place on moving back one (the last one dropped when
// the five are full), from the place behind the last entry to the front:
// the first place at which the walk for name opens wanted (cp932, the
// candidate as the command would build it) is the change.
ExtensionChange AdviseExtension(const SearchSettingsBlock& settings, std::string_view extensionCp932,
                                const char* name, std::string_view wantedCandidate,
                                const std::string& documentFolder, CandidateExistence& existence);

// "set Ftype1=.CPY Ftype2=.CBL (.CPY in place 1) to open it; that changes
// the answer of 2 other reference lines of this document", or that no
// place opens it.
// In the run's language, or in the one named.
std::string AdviceText(const ExtensionChange& change, std::string_view extensionCp932, std::size_t othersChanged);
std::string AdviceText(const ExtensionChange& change, std::string_view extensionCp932, std::size_t othersChanged,
                       Language language);

}  // namespace kardo_check

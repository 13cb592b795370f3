// The settings a run uses, and what it says of them before it starts.
#pragma once

#include <string>
#include <vector>

#include "check/options/check_options.h"
#include "check/run/diagnostics.h"
#include "check/windows/platform_existence.h"
#include "core/settings_table.h"

namespace kardo_check {

// The user's registry key (Linux: the defaults), --settings FILE or
// --defaults, then each --setting. False with a one-line reason.
bool LoadSettings(const CheckOptions& options, SearchSettingsBlock& block, std::string& error);

// The settings' extensions without their dot, as UTF-8, for the files a
// folder's walk takes.
std::vector<std::string> SettingsExtensions(const SearchSettingsBlock& block);

// Once, before the run: what counts as unknown because of which entry.
void ReportUnmappedDirectories(const SearchSettingsBlock& block, const PlatformExistence& existence,
                               Diagnostics& diagnostics);

}  // namespace kardo_check

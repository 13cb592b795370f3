#include "check/settings/check_settings.h"
#include "check/settings/registry_settings.h"

namespace kardo_check {

// Linux has no registry of the user's: the plug-in's defaults, as a new
// user's editor would have them.
void LoadRegistrySettings(SearchSettingsBlock& block) { SetDefaultSettings(block); }

}  // namespace kardo_check

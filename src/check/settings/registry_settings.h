// The user's own settings, read as the plug-in's store reads
// them, from its key opened read-only and never created (Windows); the
// defaults where there is no registry (Linux).
#pragma once

#include "core/settings_table.h"

namespace kardo_check {

// A missing key or value gives the default; the key is left as it was.
void LoadRegistrySettings(SearchSettingsBlock& block);

}  // namespace kardo_check

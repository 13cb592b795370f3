// The plug-in's settings key, as kardo-host prepares it for a run and reads
// it back afterwards.
#pragma once
#include <string>

#include "kardo-host/options.h"
#include "kardo-host/plug_in_requests.h"

// --reset-settings, then each --setting; false with the registry's reason.
bool PrepareSettings(const HostOptions& options, const std::string& keyPath, std::wstring* error);

// The values the key holds, in the order of the settings table.
void PrintStoredSettings(const std::string& keyPath, const HostPrinter& print);

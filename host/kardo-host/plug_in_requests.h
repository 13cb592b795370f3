// kardo-host's requests to the plug-in itself: one PlugInProc call
// (--query), the properties dialog (--properties) and the uninstall
// (--uninstall).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "kardo-host/options.h"
#include "stand_in/stand_in_editor.h"

// The buffer a text query gets, in bytes or UTF-16 units.
constexpr std::uint32_t kQueryBufferUnits = 4096;
// scripts/wine-run ends a run after this long (exit 124, nothing printed).
constexpr long long kRunTimeLimitSeconds = 600;
// A person may keep the dialog open this long, and no longer by default;
// then it is cancelled, well before the run's end, so its lines still print.
constexpr long long kMaxDialogTimeoutSeconds = kRunTimeLimitSeconds - 60;

// Prints one line of ANSI text (code page 932) as UTF-8.
using HostPrinter = std::function<void(const std::string& ansiLine)>;

bool IsTextQuery(std::uint32_t code);

// Each prints what the plug-in answered and returns the exit status, 0.
int RunQuery(standin::StandInEditor& standIn, standin::StandInFrame& frame, const HostOptions& options,
             const std::string& keyPath, const HostPrinter& print);
int RunProperties(standin::StandInEditor& standIn, standin::StandInFrame& frame, const HostOptions& options,
                  const std::string& keyPath, const HostPrinter& print);
int RunUninstall(standin::StandInEditor& standIn, standin::StandInFrame& frame, const HostOptions& options,
                 const std::string& keyPath, const HostPrinter& print);

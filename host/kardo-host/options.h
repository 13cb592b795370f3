// The command line of kardo-host: which action to run, and how the stand-in
// editor is set up for it.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "stand_in/stand_in_editor.h"

enum class HostAction {
    RunCommand,  // one run of the command, printing what the editor received
    References,  // one run per reference line, printing what each opened
    Query,       // one PlugInProc call, printing its result (and text)
    Properties,  // the properties dialog, for a person
    Uninstall,   // the uninstall request, its confirmation answered by --answer
    Settings,    // --reset-settings or --setting without a document: the key alone
};

struct HostOptions {
    HostAction action = HostAction::RunCommand;
    bool actionGiven = false;
    bool help = false;
    bool hasDocument = false;
    std::string documentPath;
    bool hasLine = false;
    std::int32_t line = 0;
    std::uint32_t hostVersion = standin::kDefaultHostVersion;
    std::vector<std::pair<std::string, std::string>> settings;  // name, value
    bool resetSettings = false;
    standin::MessageBoxAnswer answer = standin::MessageBoxAnswer::DefaultButton;
    std::uint32_t queryCode = 0;
    bool hasWParam = false;
    std::uint32_t wParam = 0;
    bool hasDialogTimeout = false;
    std::uint32_t dialogTimeoutSeconds = 0;
    bool noDisplay = false;  // nobody sees the windows: a dialog is refused
};

extern const char kHostUsage[];

// Whether the action shows the properties dialog.
bool ShowsDialog(const HostOptions& options);

// Fills options from argv[1..]; false with a one-line error on a bad
// command line. Options may be written "--name value" or "--name=value".
bool ParseHostOptions(int argc, char** argv, HostOptions* options, std::string* error);

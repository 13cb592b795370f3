/*
 * Turns the command line into a HostOptions by way of a table of rules. ParseHostOptions splits an
 * argument into name and value, finds the rule with FindRule and lets its apply function check and
 * store the value; the first failure ends the parse with its error text. Rules about several
 * options together wait until the loop has ended, so the order of the arguments doesn't matter to
 * them. CheckDocument then settles the final action, which may become HostAction::Settings, and
 * CheckPlugInRequestOptions tests what the plug-in requests need.
 */
#include "kardo-host/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "kardo-host/plug_in_requests.h"

const char kHostUsage[] =
    "usage: kardo-host --doc PATH [--line N] [--references] [--host-version V]\n"
    "                  [--setting NAME=VALUE]... [--reset-settings] [--answer yes|no]\n"
    "       kardo-host --query CODE [--wparam N]   one PlugInProc call: its result, and the text\n"
    "       kardo-host --properties [--dialog-timeout SECONDS]\n"
    "       kardo-host --uninstall --answer yes|no\n"
    "       kardo-host [--reset-settings] [--setting NAME=VALUE]...   without --doc: the\n"
    "                  settings alone, and what the key then holds\n"
    "  --no-display   the windows go to a display nobody sees, so the dialog is refused\n"
    "                 (scripts/kardo-host adds it when DISPLAY names no display)\n";

namespace {

using ApplyOption = bool (*)(HostOptions& options, const std::string& value, std::string* error);

// One row per option; a new option is a new row.
struct OptionRule {
    const char* name;
    // True takes the value after '=' or else the next argument; false makes "--name=value" an
    // error.
    bool takesValue;
    // Gets an empty value when takesValue is false, and sets error before it returns false.
    ApplyOption apply;
};

// actionGiven tells a chosen action from the default RunCommand. The same action given twice
// passes, so "--query 1 --query 2" is accepted and the last code stays.
bool SetAction(HostOptions& options, HostAction action, const char* name, std::string* error) {
    if (options.actionGiven && options.action != action) {
        *error = std::string(name) + " cannot be combined with another action";
        return false;
    }
    options.action = action;
    options.actionGiven = true;
    return true;
}

// Base 0 lets strtoll read the prefix: "0x10" is 16 and "010" is 8. Both ends of the range are
// allowed, and value is left alone on failure.
bool ParseInteger(const std::string& text, long long low, long long high, long long* value) {
    // For an empty text strtoll gives 0 with end already at the terminator, which the tests below
    // could let pass.
    if (text.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would be
    // taken for this number's.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 0);
    // A stop before the terminator means the text is not wholly a number: "12a" leaves end at 'a'.
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
    *value = parsed;
    return true;
}

bool ApplyDocument(HostOptions& options, const std::string& value, std::string*) {
    // An empty path counts as no document, so "--doc=" also undoes an earlier --doc.
    options.hasDocument = !value.empty();
    options.documentPath = value;
    return true;
}

bool ApplyLine(HostOptions& options, const std::string& value, std::string* error) {
    long long line = 0;
    // The range is that of the int32_t field, so the cast below loses nothing; zero and negative
    // numbers pass here.
    if (!ParseInteger(value, INT32_MIN, INT32_MAX, &line)) {
        *error = "--line needs a line number, not '" + value + "'";
        return false;
    }
    options.hasLine = true;
    options.line = static_cast<std::int32_t>(line);
    return true;
}

bool ApplyReferences(HostOptions& options, const std::string&, std::string* error) {
    return SetAction(options, HostAction::References, "--references", error);
}

bool ApplyHostVersion(HostOptions& options, const std::string& value, std::string* error) {
    long long version = 0;
    if (!ParseInteger(value, 0, UINT32_MAX, &version)) {
        *error = "--host-version needs an unsigned 32-bit number, not '" + value + "'";
        return false;
    }
    options.hostVersion = static_cast<std::uint32_t>(version);
    return true;
}

bool ApplySetting(HostOptions& options, const std::string& value, std::string* error) {
    const std::size_t equals = value.find('=');
    // The first '=' divides name from value: "A=b=c" gives the name A and the value "b=c". "A=" is
    // an empty value, but an empty name is refused.
    if (equals == std::string::npos || equals == 0) {
        *error = "--setting needs NAME=VALUE, not '" + value + "'";
        return false;
    }
    // Repeated names stay separate entries, in command-line order.
    options.settings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    return true;
}

bool ApplyResetSettings(HostOptions& options, const std::string&, std::string*) {
    // Only a flag: whether it stood before or after a --setting is not recorded.
    options.resetSettings = true;
    return true;
}

bool ApplyAnswer(HostOptions& options, const std::string& value, std::string* error) {
    if (value == "yes") {
        options.answer = standin::MessageBoxAnswer::Yes;
    } else if (value == "no") {
        options.answer = standin::MessageBoxAnswer::No;
    } else {
        *error = "--answer needs yes or no, not '" + value + "'";
        return false;
    }
    return true;
}

bool ParseUnsigned(const std::string& text, std::uint32_t* value) {
    long long parsed = 0;
    if (!ParseInteger(text, 0, UINT32_MAX, &parsed)) return false;
    *value = static_cast<std::uint32_t>(parsed);
    return true;
}

bool ApplyQuery(HostOptions& options, const std::string& value, std::string* error) {
    if (!ParseUnsigned(value, &options.queryCode)) {
        *error = "--query needs a PlugInProc code such as 2306, not '" + value + "'";
        return false;
    }
    return SetAction(options, HostAction::Query, "--query", error);
}

bool ApplyWParam(HostOptions& options, const std::string& value, std::string* error) {
    if (!ParseUnsigned(value, &options.wParam)) {
        *error = "--wparam needs an unsigned 32-bit number, not '" + value + "'";
        return false;
    }
    // Zero is a valid value, so a flag records that one was given; without it RunQuery chooses its
    // own.
    options.hasWParam = true;
    return true;
}

bool ApplyProperties(HostOptions& options, const std::string&, std::string* error) {
    return SetAction(options, HostAction::Properties, "--properties", error);
}

bool ApplyUninstall(HostOptions& options, const std::string&, std::string* error) {
    return SetAction(options, HostAction::Uninstall, "--uninstall", error);
}

bool ApplyDialogTimeout(HostOptions& options, const std::string& value, std::string* error) {
    long long seconds = 0;
    if (!ParseInteger(value, 1, kMaxDialogTimeoutSeconds, &seconds)) {
        *error = "--dialog-timeout needs a number of seconds from 1 to " + std::to_string(kMaxDialogTimeoutSeconds) +
                 " (the run itself is ended after " + std::to_string(kRunTimeLimitSeconds) + "), not '" + value + "'";
        return false;
    }
    options.hasDialogTimeout = true;
    options.dialogTimeoutSeconds = static_cast<std::uint32_t>(seconds);
    return true;
}

bool ApplyNoDisplay(HostOptions& options, const std::string&, std::string*) {
    options.noDisplay = true;
    return true;
}

bool ApplyHelp(HostOptions& options, const std::string&, std::string*) {
    options.help = true;
    return true;
}

// Names are compared whole, so the order of the rows has no effect.
const OptionRule kOptionRules[] = {
    {"--doc", true, ApplyDocument},
    {"--line", true, ApplyLine},
    {"--references", false, ApplyReferences},
    {"--host-version", true, ApplyHostVersion},
    {"--setting", true, ApplySetting},
    {"--reset-settings", false, ApplyResetSettings},
    {"--answer", true, ApplyAnswer},
    {"--query", true, ApplyQuery},
    {"--wparam", true, ApplyWParam},
    {"--properties", false, ApplyProperties},
    {"--uninstall", false, ApplyUninstall},
    {"--dialog-timeout", true, ApplyDialogTimeout},
    {"--no-display", false, ApplyNoDisplay},
    {"--help", false, ApplyHelp},
};

// The plug-in requests' own rules: a confirmation is never left to the
// default button, and a text query's buffer is the host's.
bool CheckPlugInRequestOptions(const HostOptions& options, std::string* error) {
    const bool query = options.action == HostAction::Query;
    if (options.hasWParam && !query) {
        *error = "--wparam goes with --query";
        return false;
    }
    // An uninstall can be asked for in two ways, by --uninstall or by --query with its code, and
    // both need an explicit answer.
    const bool uninstalls = options.action == HostAction::Uninstall || (query && options.queryCode == editor::kUninstallRequest);
    if (uninstalls && options.answer == standin::MessageBoxAnswer::DefaultButton) {
        *error = "The uninstall asks for confirmation: give --answer yes or --answer no";
        return false;
    }
    // RunQuery passes wParam on as the capacity of a buffer it sizes from kQueryBufferUnits; a
    // larger number would let the plug-in write past its end.
    if (query && IsTextQuery(options.queryCode) && options.hasWParam && options.wParam > kQueryBufferUnits) {
        *error = "--wparam of a text query is the buffer's capacity, at most " + std::to_string(kQueryBufferUnits);
        return false;
    }
    // ShowsDialog also covers --query with the properties code, so the timeout is accepted there
    // too.
    if (options.hasDialogTimeout && !ShowsDialog(options)) {
        *error = "--dialog-timeout goes with --properties";
        return false;
    }
    return true;
}

// The command runs on a document; without one, only a change of the
// settings is something to do.
bool CheckDocument(HostOptions* options, std::string* error) {
    // --help needs no document, but the request checks that follow this function still apply to
    // it.
    if (options->hasDocument || options->help) return true;
    if (options->action == HostAction::References) {
        *error = "--references runs the command on a document: give --doc PATH";
        return false;
    }
    // A query, the properties dialog and an uninstall can do without a document.
    if (options->action != HostAction::RunCommand) return true;
    if (options->hasLine) {
        *error = "--line is a line of a document: give --doc PATH";
        return false;
    }
    if (!options->resetSettings && options->settings.empty()) {
        *error = "The command runs on a document: give --doc PATH";
        return false;
    }
    // Run handles this action before it creates a window or loads the plug-in.
    options->action = HostAction::Settings;
    return true;
}

// Null when no row has that exact name; abbreviations are not matched.
const OptionRule* FindRule(const std::string& name) {
    for (const OptionRule& rule : kOptionRules) {
        if (name == rule.name) return &rule;
    }
    return nullptr;
}

}  // namespace

// A raw --query can open the same dialog as --properties, so both must count when main refuses a
// dialog without a display.
bool ShowsDialog(const HostOptions& options) {
    return options.action == HostAction::Properties ||
           (options.action == HostAction::Query && options.queryCode == editor::kPropertiesRequest);
}

bool ParseHostOptions(int argc, char** argv, HostOptions* options, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        std::string value;
        bool inlineValue = false;
        const std::size_t equals = name.find('=');
        // Splitting at the first '=' keeps later ones in the value: "--setting=A=B" gives
        // "--setting" and "A=B". An argument without the dashes is left whole, so the error shows
        // it as typed.
        if (name.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
            inlineValue = true;
        }
        const OptionRule* rule = FindRule(name);
        if (!rule) {
            *error = "Unknown option '" + name + "'";
            return false;
        }
        // inlineValue, not an empty value, decides: "--doc=" has a value, though an empty one, and
        // must not consume the next argument.
        if (rule->takesValue && !inlineValue) {
            if (i + 1 >= argc) {
                *error = name + " needs a value";
                return false;
            }
            // The next argument is taken as it is, even when it looks like an option: "--doc
            // --help" names a document "--help".
            value = argv[++i];
        } else if (!rule->takesValue && inlineValue) {
            *error = name + " takes no value";
            return false;
        }
        // What earlier arguments stored stays in options after a failure, so the caller should use
        // them only on true.
        if (!rule->apply(*options, value, error)) return false;
    }
    if (options->action == HostAction::References && options->hasLine) {
        *error = "--line cannot be combined with --references, which runs every reference line";
        return false;
    }
    // CheckDocument goes first because it may change the action, and the second check reads the
    // action.
    return CheckDocument(options, error) && CheckPlugInRequestOptions(*options, error);
}

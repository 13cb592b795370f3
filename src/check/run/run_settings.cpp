/*
 * Prepares the search settings for a run and draws from them what the walk and the user need to
 * know. LoadSettings fills the block from one source and then lays the overrides on it; the other
 * two functions read the finished block, one for the extensions to walk, the other for notes on
 * directories that no mapping covers.
 */
#include "check/run/run_settings.h"

#include "check/io/console_output.h"
#include "check/settings/check_settings.h"
#include "check/settings/registry_settings.h"
#include "check/text/display_text.h"
#include "check/text/language.h"

namespace kardo_check {

bool LoadSettings(const CheckOptions& options, SearchSettingsBlock& block, std::string& error) {
    switch (options.settingsSource) {
        case SettingsSource::kFile: {
            std::vector<std::string> notes;
            // A failed load returns before any override is applied, with the reason already in
            // error.
            if (!LoadSettingsFile(options.settingsFile, block, error, notes)) return false;
            ConsoleOutput stream(StandardStream::kError);
            for (const std::string& note : notes) stream.Write(kProgramPrefix + note + "\n");
            break;
        }
        case SettingsSource::kDefaults: SetDefaultSettings(block); break;
        case SettingsSource::kPlatform: LoadRegistrySettings(block); break;
    }
    // Applied last and in the order given, so an override beats the source, and of two for the
    // same entry the later stays: Pass6=A then Pass6=B leaves B.
    for (const SettingOverride& setting : options.overrides) ApplySettingOverride(setting, block);
    return true;
}

std::vector<std::string> SettingsExtensions(const SearchSettingsBlock& block) {
    std::vector<std::string> extensions;
    // Extension and Directory count from 1, so the loops here run up to and including the count.
    for (int j = 1; j <= kExtensionCount; ++j) {
        std::string extension = block.Extension(j);
        // Only one leading dot goes: ".cbl" becomes "cbl", and a lone "." becomes empty and is
        // dropped by the next test.
        if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
        if (extension.empty()) continue;
        std::string shown;
        AppendDisplayCp932(extension, shown);
        extensions.push_back(std::move(shown));
    }
    return extensions;
}

void ReportUnmappedDirectories(const SearchSettingsBlock& block, const PlatformExistence& existence,
                               Diagnostics& diagnostics) {
    for (int k = 1; k <= kDirectoryCount; ++k) {
        const char* directory = block.Directory(k);
        if (!existence.IsUnmappedDirectory(directory)) continue;
        // The directory entries are the first rows of kSettingRows, so directory k has its name in
        // row k - 1.
        std::string setting = std::string(kSettingRows[k - 1].valueName) + "=";
        AppendDisplayCp932(directory, setting);
        diagnostics.Note(Fill({"{1} is absolute and no --map names it: a reference that depends on it is unknown",
                               "{1} は絶対パスですが、どの --map にもありません。これに頼る参照は「わからない」になります"},
                              {setting}));
    }
}

}  // namespace kardo_check

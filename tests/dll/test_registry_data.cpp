// The real DLL loading bad data from its settings key: every value type,
// every size from 0 to capacity + 1, with and without a terminator, for a
// short directory, a long directory and an extension. Whatever is stored,
// the entry ends within its capacity and no other entry changes. The
// entries are read back as the user sees them: through the status texts of
// a command that tries all 20 directories with all 5 extensions.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_fixture.h"
#include "plugin_test_support.h"
#include "stand_in/stand_in_editor.h"

using plugin_test::kMaxCandidateBytes;
using plugin_test::kSettingsKey;
using plugin_test::NotFoundText;
using plugin_test::ProgressText;
using plugin_test::SearchInfoText;
using plugin_test::StoreValue;
using plugin_test::TempFolder;
using plugin_test::TextsOf;
using standin::Request;
using standin::StandInFrame;

namespace {

constexpr int kDirectories = 20;
constexpr int kExtensions = 5;

std::string DirectoryValue(int k) { return "Pass" + std::to_string(k); }
std::string ExtensionValue(int j) { return "Ftype" + std::to_string(j); }

// What every entry holds before the bad value is loaded: short texts of
// their own, so that a byte that leaks from one entry into the next shows.
std::string GoodDirectory(int k) { return "D" + std::to_string(k); }
std::string GoodExtension(int j) { return ".E" + std::to_string(j); }

// Gives the key back an open DACL (a test may have locked it), then deletes it.
void UnlockAndDeleteKey() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, WRITE_DAC, &key) == ERROR_SUCCESS) {
        SECURITY_DESCRIPTOR open;
        InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE);  // no DACL: everyone
        RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &open);
        RegCloseKey(key);
    }
    plugin_test::DeleteSettingsKey();
}

class RegistryData : public plugin_test::PlugInTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlugInTest::SetUp());
        host.SetDialogTimeout(5000);
        commandEditor = &host.Start();
        commandEditor->SetDocument(folder / "PROG.CBL", {"       COPY A."});
        loadingEditor = &host.CreateFrame();
        for (int k = 1; k <= kDirectories; ++k) directories.push_back(GoodDirectory(k));
        for (int j = 1; j <= kExtensions; ++j) extensions.push_back(GoodExtension(j));
        for (int k = 1; k <= kDirectories; ++k) StoreValue(DirectoryValue(k), directories[k - 1]);
        for (int j = 1; j <= kExtensions; ++j) StoreValue(ExtensionValue(j), extensions[j - 1]);
    }
    void ClearSettingsKey() override { UnlockAndDeleteKey(); }

    // A frame is made and closed again: its construction loads the settings.
    void LoadThroughNewFrame() {
        host.FrameCreated(*loadingEditor);
        host.FrameClosed(*loadingEditor);
    }

    // The status texts of one run of the command, given what the entries hold.
    std::vector<std::string> ExpectedTexts() const {
        std::vector<std::string> texts = {SearchInfoText(12, "A")};
        for (int k = 1; k <= kDirectories; ++k) {
            const std::string& directory = directories[k - 1];
            if (directory.empty()) continue;
            texts.push_back(ProgressText(k, directory));
            for (const std::string& extension : extensions) {
                if (extension.empty()) continue;
                texts.push_back(NotFoundText((directory + "\\A" + extension).substr(0, kMaxCandidateBytes)));
            }
        }
        return texts;
    }
    std::vector<std::string> RunCommand() {
        host.ClearRecords();
        host.RunCommand(*commandEditor);
        return TextsOf(host, Request::Kind::StatusText);
    }

    TempFolder folder{"kardo_registry_data"};
    StandInFrame* commandEditor = nullptr;
    StandInFrame* loadingEditor = nullptr;
    std::vector<std::string> directories;  // what entry k - 1 should hold
    std::vector<std::string> extensions;
};

struct BadDataCase {
    const char* name;
    int directory;  // 1 to 20, or 0 for the extension
    int extension;  // 1 to 5 when directory is 0
    DWORD type;
};

void PrintTo(const BadDataCase& c, std::ostream* os) { *os << c.name; }

class BadRegistryData : public RegistryData, public testing::WithParamInterface<BadDataCase> {};

TEST_P(BadRegistryData, EntryEndsWithinItsCapacityAndTheOthersStay) {
    const BadDataCase& c = GetParam();
    const bool isDirectory = c.directory != 0;
    const std::string value = isDirectory ? DirectoryValue(c.directory) : ExtensionValue(c.extension);
    const std::size_t capacity = isDirectory ? (c.directory <= 9 ? 64 : 128) : 6;
    const std::string defaultText = isDirectory ? (c.directory == 1 ? ".\\" : "") : (c.extension == 1 ? ".CBL" : "");
    std::string& entry = isDirectory ? directories[c.directory - 1] : extensions[c.extension - 1];

    for (std::size_t size = 0; size <= capacity + 1; ++size) {
        for (bool terminated : {true, false}) {
            SCOPED_TRACE(testing::Message() << value << " size " << size << (terminated ? " with" : " without")
                                            << " a terminator");
            // Letters (an extension starts with its dot), and non-zero bytes
            // behind the data, so that nothing past it can pass for an end.
            std::string data(size + 8, 'X');
            for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>('A' + i % 26);
            if (!isDirectory && size > 0) data[0] = '.';
            if (terminated && size > 0) data[size - 1] = '\0';
            StoreValue(value, c.type, data.data(), static_cast<DWORD>(size));
            LoadThroughNewFrame();

            // Too large: the default. Else the data up to its first zero,
            // cut to capacity - 1 bytes.
            if (size > capacity) {
                entry = defaultText;
            } else {
                entry = std::string(data.c_str(), std::min(std::strlen(data.c_str()), size)).substr(0, capacity - 1);
            }
            EXPECT_EQ(RunCommand(), ExpectedTexts());
            ASSERT_FALSE(HasFailure());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryTypeAndSize, BadRegistryData,
    testing::Values(BadDataCase{"Pass1_binary", 1, 0, REG_BINARY}, BadDataCase{"Pass1_dword", 1, 0, REG_DWORD},
                    BadDataCase{"Pass1_expand_sz", 1, 0, REG_EXPAND_SZ},
                    BadDataCase{"Pass1_multi_sz", 1, 0, REG_MULTI_SZ},
                    BadDataCase{"Pass20_binary", 20, 0, REG_BINARY}, BadDataCase{"Pass20_dword", 20, 0, REG_DWORD},
                    BadDataCase{"Pass20_expand_sz", 20, 0, REG_EXPAND_SZ},
                    BadDataCase{"Pass20_multi_sz", 20, 0, REG_MULTI_SZ},
                    BadDataCase{"Ftype1_binary", 0, 1, REG_BINARY}, BadDataCase{"Ftype1_dword", 0, 1, REG_DWORD},
                    BadDataCase{"Ftype1_expand_sz", 0, 1, REG_EXPAND_SZ},
                    BadDataCase{"Ftype1_multi_sz", 0, 1, REG_MULTI_SZ}),
    [](const testing::TestParamInfo<BadDataCase>& info) { return std::string(info.param.name); });

// A key that cannot be opened (its DACL grants nothing): a new frame loads
// nothing, the block keeps what it had, and no message appears.
TEST_F(RegistryData, KeyThatCannotBeOpenedLeavesTheBlockAsItWas) {
    StoreValue("Pass1", "KEPT");
    LoadThroughNewFrame();
    directories[0] = "KEPT";
    ASSERT_EQ(RunCommand(), ExpectedTexts());

    StoreValue("Pass1", "CHANGED");
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, WRITE_DAC, &key), ERROR_SUCCESS);
        ACL nothing;
        InitializeAcl(&nothing, sizeof nothing, ACL_REVISION);
        SECURITY_DESCRIPTOR locked;
        InitializeSecurityDescriptor(&locked, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorDacl(&locked, TRUE, &nothing, FALSE);
        const LONG result = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &locked);
        RegCloseKey(key);
        if (result != ERROR_SUCCESS) GTEST_SKIP() << "this Wine cannot lock a registry key";
    }
    HKEY probe = nullptr;
    SetLastError(0xdeadbeef);
    const LONG opened = RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                        nullptr, &probe, nullptr);
    if (opened == ERROR_SUCCESS) {
        RegCloseKey(probe);
        GTEST_SKIP() << "this Wine does not enforce a registry key's DACL";
    }
    ASSERT_EQ(opened, ERROR_ACCESS_DENIED);

    LoadThroughNewFrame();

    EXPECT_EQ(RunCommand(), ExpectedTexts());  // still KEPT, not CHANGED nor the default
    EXPECT_TRUE(host.RecordsOf(Request::Kind::MessageBox).empty());
}

}  // namespace

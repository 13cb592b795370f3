// The settings store linked into this executable: the key follows this
// program's own base name, so the test has a key of its own.
#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings_table.h"
#include "plugin_test_support.h"
#include "settings/settings_store.h"
#include "stand_in/stand_in_editor.h"

using plugin_test::kPoison;

namespace {

std::string KeyPath() {
    char path[kPathCapacity];
    EXPECT_TRUE(BuildSettingsKeyPath(path));
    return path;
}

void DeleteKey(const std::string& path) { RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str()); }

class SettingsStore : public testing::Test {
protected:
    void SetUp() override {
        keyPath = KeyPath();
        DeleteKey(keyPath);
        std::memset(&SearchSettings, kPoison, sizeof SearchSettings);
    }
    void TearDown() override { DeleteKey(keyPath); }

    void Store(const char* name, DWORD type, const void* data, DWORD size) {
        plugin_test::StoreValue(name, type, data, size, keyPath);
    }
    void StoreText(const char* name, const std::string& text) { plugin_test::StoreValue(name, text, keyPath); }
    std::string Entry(const char* name) {
        for (std::size_t row = 0; row < kSettingCount; ++row) {
            if (std::strcmp(kSettingRows[row].valueName, name) == 0) return SettingEntry(SearchSettings, row);
        }
        ADD_FAILURE() << "no row " << name;
        return {};
    }

    std::string keyPath;
};

TEST_F(SettingsStore, KeyIsNamedAfterTheModule) {
    EXPECT_EQ(keyPath, "Software\\EmSoft\\EmEditorPlugIns\\test_settings_store");
}

TEST_F(SettingsStore, FirstLoadCreatesAnEmptyKeyAndAppliesTheDefaults) {
    ASSERT_TRUE(LoadSearchSettings());
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    ScopedRegistryKey guard(key);
    DWORD values = 99, subkeys = 99;
    ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, 0u);
    EXPECT_EQ(subkeys, 0u);

    // The documented defaults; every other entry is empty.
    const char* const directories[20] = {".\\", "..\\", ".\\COPY", "..\\COPY", "..\\..\\COPY"};
    const char* const extensions[5] = {".CBL", ".COB"};
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE(k);
        EXPECT_STREQ(SearchSettings.Directory(k), directories[k - 1] ? directories[k - 1] : "");
    }
    for (int j = 1; j <= 5; ++j) {
        SCOPED_TRACE(j);
        EXPECT_STREQ(SearchSettings.Extension(j), extensions[j - 1] ? extensions[j - 1] : "");
    }
}

struct CapacityCase {
    const char* name;
    const char* valueName;
    std::size_t length;       // stored text length, terminator not counted
    const char* loadedText;   // what the entry holds then: nullptr for the stored text, else the default
};

void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }

class SettingsCapacity : public SettingsStore, public testing::WithParamInterface<CapacityCase> {};

TEST_P(SettingsCapacity, StoredTextFitsOrGivesWayToTheDefault) {
    const CapacityCase& c = GetParam();
    const std::string text(c.length, 'D');
    StoreText(c.valueName, text);
    StoreText("Pass6", "NEIGHBOUR");
    ASSERT_TRUE(LoadSearchSettings());
    EXPECT_EQ(Entry(c.valueName), c.loadedText ? c.loadedText : text);
    EXPECT_EQ(Entry("Pass6"), "NEIGHBOUR");
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SettingsCapacity,
    testing::Values(CapacityCase{"Pass1_63", "Pass1", 63, nullptr}, CapacityCase{"Pass1_64", "Pass1", 64, ".\\"},
                    CapacityCase{"Pass5_64", "Pass5", 64, "..\\..\\COPY"}, CapacityCase{"Pass9_64", "Pass9", 64, ""},
                    CapacityCase{"Pass10_127", "Pass10", 127, nullptr}, CapacityCase{"Pass10_128", "Pass10", 128, ""},
                    CapacityCase{"Pass20_127", "Pass20", 127, nullptr}, CapacityCase{"Ftype1_5", "Ftype1", 5, nullptr},
                    CapacityCase{"Ftype2_6", "Ftype2", 6, ".COB"}, CapacityCase{"Ftype3_6", "Ftype3", 6, ""}),
    [](const testing::TestParamInfo<CapacityCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsStore, StoredEmptyTextStaysEmpty) {
    StoreText("Pass2", "");
    StoreText("Ftype1", "");
    ASSERT_TRUE(LoadSearchSettings());
    EXPECT_EQ(Entry("Pass2"), "");
    EXPECT_EQ(Entry("Ftype1"), "");
    EXPECT_EQ(Entry("Pass1"), ".\\");
}

TEST_F(SettingsStore, WrittenValuesLoadBackAsWritten) {
    {
        ScopedRegistryKey key(OpenSettingsKey());
        ASSERT_NE(key.get(), nullptr);
        WriteSetting(key.get(), "Pass3", "C:\\\x83\x5C\x81\x5B\x83\x58\\COPY");  // C:\ソース\COPY
        WriteSetting(key.get(), "Ftype5", ".CPY");
        WriteSetting(key.get(), "Pass1", "");
        WriteSetting(nullptr, "Pass4", "ignored without a key");
    }
    ASSERT_TRUE(LoadSearchSettings());
    EXPECT_EQ(Entry("Pass3"), "C:\\\x83\x5C\x81\x5B\x83\x58\\COPY");
    EXPECT_EQ(Entry("Ftype5"), ".CPY");
    EXPECT_EQ(Entry("Pass1"), "");
    EXPECT_EQ(Entry("Pass4"), "..\\COPY");
}

// Data that does not end in a zero must not show the bytes of an earlier
// value behind it, and must still end within the entry.
TEST_F(SettingsStore, UnterminatedDataEndsRightBehindItself) {
    StoreText("Pass1", std::string(40, 'Z'));
    StoreText("Ftype1", ".ZZZZ");
    ASSERT_TRUE(LoadSearchSettings());

    Store("Pass1", REG_BINARY, "ABC", 3);
    Store("Ftype1", REG_BINARY, ".X", 2);
    ASSERT_TRUE(LoadSearchSettings());
    EXPECT_EQ(Entry("Pass1"), "ABC");
    EXPECT_EQ(Entry("Ftype1"), ".X");

    // Exactly the capacity, with no zero at all: cut to capacity - 1.
    const std::string full(kShortDirectoryCapacity, 'F');
    Store("Pass1", REG_BINARY, full.data(), static_cast<DWORD>(full.size()));
    Store("Ftype1", REG_BINARY, ".ABCDE", kExtensionCapacity);
    ASSERT_TRUE(LoadSearchSettings());
    EXPECT_EQ(Entry("Pass1"), full.substr(0, kShortDirectoryCapacity - 1));
    EXPECT_EQ(Entry("Ftype1"), ".ABCD");
}

TEST_F(SettingsStore, ReadSettingWithoutKeyCopiesTheDefault) {
    char buffer[8];
    std::memset(buffer, kPoison, sizeof buffer);
    EXPECT_EQ(ReadSetting(nullptr, "Pass1", buffer, 4, "..\\COPY"), kBoundedTruncated);
    EXPECT_STREQ(buffer, "..\\");
    EXPECT_EQ(static_cast<unsigned char>(buffer[4]), kPoison);
}

// A copy of the plug-in under another file name keeps its settings under a
// key named after the part before the first dot: A.B.dll under A. The key
// goes in TearDown and the copy with its folder, also when an assertion ends
// the test.
class SettingsKeyOfTheDll : public testing::Test {
protected:
    static constexpr char kKey[] = "Software\\EmSoft\\EmEditorPlugIns\\A";
    void SetUp() override { DeleteKey(kKey); }
    void TearDown() override { DeleteKey(kKey); }
    plugin_test::TempFolder folder{"kardo_dots"};
};

TEST_F(SettingsKeyOfTheDll, FollowsTheFileNameUpToItsFirstDot) {
    const std::string copy = folder / "A.B.dll";
    ASSERT_TRUE(CopyFileA(standin::PlugInPathBesideExecutable().c_str(), copy.c_str(), FALSE));
    {
        standin::StandInEditor host;
        std::string error;
        ASSERT_TRUE(host.LoadPlugIn(copy, &error)) << error;
        host.Start();
        host.Stop();
    }
    HKEY opened = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &opened), ERROR_SUCCESS);
    if (opened) RegCloseKey(opened);
}

using plugin_test::kPlugInsKey;

// The subkeys of the editor's plug-in key, by name.
std::set<std::string> PlugInKeys() {
    std::set<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kPlugInsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return names;
    }
    char name[MAX_PATH];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.insert(name);
    }
    RegCloseKey(key);
    return names;
}

// The DLL copied into a folder so deep that its path does not fit the
// plug-in's 260-byte module-name buffer. The ANSI calls stop at MAX_PATH,
// so the folders, the copy and the load go through the wide ones.
// GetModuleFileNameA then fills the buffer: Windows ends the cut at 259
// bytes, which would name the key after the folder the cut falls in (the
// sentinel key below); Wine leaves it without a terminator.
class LongModulePath : public testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
        root = std::string(temp) + "kardo-long-module-" + std::to_string(GetCurrentProcessId());
        std::string folder = root;
        ASSERT_TRUE(CreateDirectoryW(Long(folder).c_str(), nullptr)) << folder;
        while (folder.size() <= kPathCapacity) {
            folder += "\\" + std::string(kFolderNameLength, 'D');
            ASSERT_TRUE(CreateDirectoryW(Long(folder).c_str(), nullptr)) << GetLastError();
            folders.push_back(folder);
        }
        dllPath = folder + "\\" + kDllName;
        ASSERT_GT(dllPath.size(), kPathCapacity);
        ASSERT_TRUE(CopyFileW(Long(standin::PlugInPathBesideExecutable()).c_str(), Long(dllPath).c_str(), FALSE));
        module = LoadLibraryW(Long(dllPath).c_str());
        ASSERT_NE(module, nullptr) << GetLastError();
    }
    void TearDown() override {
        host.Stop();
        if (!cutKey.empty()) RegDeleteKeyA(HKEY_CURRENT_USER, cutKey.c_str());
        if (module) FreeLibrary(module);
        DeleteFileW(Long(dllPath).c_str());
        for (auto it = folders.rbegin(); it != folders.rend(); ++it) RemoveDirectoryW(Long(*it).c_str());
        RemoveDirectoryW(Long(root).c_str());
    }
    static std::wstring Long(const std::string& path) {
        return L"\\\\?\\" + plugin_test::FileSystemPath(path).wstring();
    }

    static constexpr std::size_t kFolderNameLength = 60;
    static constexpr char kDllName[] = "KARDOLONG.dll";
    std::string root;
    std::vector<std::string> folders;
    std::string dllPath;
    std::string cutKey;
    HMODULE module = nullptr;
    standin::StandInEditor host;
};

TEST_F(LongModulePath, MakesNoKeyAndUninstallDeletesNothing) {
    // The key a cut at 259 bytes would name.
    const std::string cut = dllPath.substr(0, kPathCapacity - 1);
    cutKey = std::string(kPlugInsKey) + "\\" + cut.substr(cut.rfind('\\') + 1);
    HKEY sentinel = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, cutKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sentinel,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(sentinel);
    const std::set<std::string> before = PlugInKeys();

    // The module is loaded already: its base name finds it.
    std::string error;
    ASSERT_TRUE(host.LoadPlugIn(kDllName, &error)) << error;
    ASSERT_EQ(host.plugInModule(), module);
    standin::StandInFrame& editor = host.Start();
    EXPECT_TRUE(plugin_test::HasFrame(host, editor.view()));
    EXPECT_EQ(PlugInKeys(), before) << "a frame's settings load made a key";

    host.SetMessageBoxAnswer(standin::MessageBoxAnswer::Yes);
    EXPECT_EQ(host.plugIn().PlugInProc(editor.view(), editor::kUninstallRequest, 0, 0), TRUE);
    EXPECT_EQ(host.RecordsOf(standin::Request::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(PlugInKeys(), before) << "uninstall deleted a key";
}

}  // namespace

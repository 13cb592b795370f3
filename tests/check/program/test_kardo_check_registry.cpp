// kardo-check.exe as a Windows user runs it: its settings from the user's
// own key in the registry, read as the plug-in's store reads them, the key
// never created or changed; its output through a pipe.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace {

constexpr char kSettingsKey[] = "Software\\EmSoft\\EmEditorPlugIns\\KARDO";
// Covers only the wait for the process to end, after its output has been read to the end.
constexpr DWORD kRunTimeoutMs = 60000;

// The exit code keeps this value when the program did not start, so it matches none of the
// expected ones.
struct RunResult {
    DWORD exitCode = 0xFFFFFFFF;
    std::string output;
};

// Keeps the test's own path up to and with its last backslash: C:\b\test.exe gives
// C:\b\kardo-check.exe. The two programs must therefore lie in the same folder.
std::wstring ProgramBesideTest() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"kardo-check.exe";
}

// Runs kardo-check.exe with the arguments; its standard output through a pipe.
RunResult RunCheck(const std::wstring& arguments) {
    RunResult result;
    // The TRUE makes the handles created with it inheritable, without which the child could not
    // use them as its standard handles.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
    // The child needs the write end only, so the read end is kept from being inherited.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nul;
    startup.hStdOutput = writeEnd;
    startup.hStdError = nul;
    std::wstring commandLine = L"\"" + ProgramBesideTest() + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into its command line, hence the pointer to a string of our own.
    // Handles must be inherited (the TRUE) for the standard handles to reach the child.
    const BOOL started = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    // Must come before the reading: the pipe reports its end only when the last write handle is
    // closed, so with this one open the loop below would wait for ever.
    CloseHandle(writeEnd);
    CloseHandle(nul);
    EXPECT_TRUE(started) << GetLastError();
    if (started) {
        // Read until the end before waiting for the process, since a child that had filled the
        // pipe would block and never exit.
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0) result.output.append(buffer, read);
        EXPECT_EQ(WaitForSingleObject(process.hProcess, kRunTimeoutMs), WAIT_OBJECT_0);
        GetExitCodeProcess(process.hProcess, &result.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(readEnd);
    return result;
}

// Opens for reading and never creates, so that the check itself cannot bring the key into being.
// Any failure to open counts as no key.
bool SettingsKeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// The 25 lines of --print-settings with nothing set: five folders, Pass6 to Pass20 empty, two
// extensions and three empty ones.
std::string DefaultSettingsLines() {
    std::string lines = "Pass1=.\\\nPass2=..\\\nPass3=.\\COPY\nPass4=..\\COPY\nPass5=..\\..\\COPY\n";
    for (int k = 6; k <= 20; ++k) lines += "Pass" + std::to_string(k) + "=\n";
    return lines + "Ftype1=.CBL\nFtype2=.COB\nFtype3=\nFtype4=\nFtype5=\n";
}

// The settings key of the test's own, deleted at both ends.
class KardoCheckRegistry : public testing::Test {
protected:
    // The result is not looked at, as the key is often not there. All tests of this class use the
    // one key and so must not run at the same time.
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey); }

    // The caller closes the key.
    HKEY CreateKey() {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }
};

TEST_F(KardoCheckRegistry, NoKeyGivesTheDefaultsAndIsNeverCreated) {
    ASSERT_FALSE(SettingsKeyExists());
    const RunResult run = RunCheck(L"--print-settings");
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.output, DefaultSettingsLines());
    EXPECT_FALSE(SettingsKeyExists());
}

TEST_F(KardoCheckRegistry, ValuesTakenAsTheStoreTakesThem) {
    HKEY key = CreateKey();
    auto setA = [&](const char* name, DWORD type, const void* data, DWORD size) {
        EXPECT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS) << name;
    };
    setA("Pass1", REG_SZ, "", 1);  // an empty value switches the default off
    const std::string tooLong(64, 'x');  // 64 bytes and the terminator: more than the entry's 64
    setA("Pass2", REG_SZ, tooLong.c_str(), static_cast<DWORD>(tooLong.size() + 1));
    setA("pass6", REG_SZ, "C:\\LIB", 7);  // value names in any case
    const wchar_t source[] = L"\x30BD\x30FC\x30B9";  // ソース, stored as UTF-16
    // The size is in bytes and includes the terminator. The program prints the three characters as
    // UTF-8, nine bytes.
    EXPECT_EQ(RegSetValueExW(key, L"Pass7", 0, REG_SZ, reinterpret_cast<const BYTE*>(source), sizeof source),
              ERROR_SUCCESS);
    const DWORD nine = 9;  // a dword's four bytes, the first a tab
    // In memory the bytes are 09 00 00 00, read as text: a tab and its end, which --print-settings
    // shows as \x09.
    setA("Ftype3", REG_DWORD, &nine, sizeof nine);
    setA("Ftype4", REG_BINARY, ".CPY", 4);  // no terminator stored
    RegCloseKey(key);

    // Ftype5 is not in the key; the command line adds it to the settings read from there.
    const RunResult run = RunCheck(L"--print-settings --setting Ftype5=.PCO");
    EXPECT_EQ(run.exitCode, 0u);
    std::string want = "Pass1=\nPass2=..\\\nPass3=.\\COPY\nPass4=..\\COPY\nPass5=..\\..\\COPY\nPass6=C:\\LIB\n"
                       "Pass7=\xE3\x82\xBD\xE3\x83\xBC\xE3\x82\xB9\n";
    for (int k = 8; k <= 20; ++k) want += "Pass" + std::to_string(k) + "=\n";
    want += "Ftype1=.CBL\nFtype2=.COB\nFtype3=\\x09\nFtype4=.CPY\nFtype5=.PCO\n";
    EXPECT_EQ(run.output, want);

    // --defaults ignores the key.
    EXPECT_EQ(RunCheck(L"--defaults --print-settings").output, DefaultSettingsLines());
}

TEST_F(KardoCheckRegistry, ChecksAFolderWithTheUsersSettings) {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    const std::filesystem::path root = std::filesystem::path(temp) / L"kardo_check_registry";
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::filesystem::create_directories(root / L"SRC" / L"LIB");
    // Binary mode keeps the line end as written, and the unnamed stream closes the file at the end
    // of the statement, before the program reads it.
    std::ofstream(root / L"SRC" / L"MAIN.CBL", std::ios::binary) << "       COPY LIBREC.\r\n";
    std::ofstream(root / L"SRC" / L"LIB" / L"LIBREC.CPY", std::ios::binary) << "x\r\n";

    // Not found with the defaults: only .CBL and .COB, no LIB folder.
    const std::wstring document = L"\"" + (root / L"SRC" / L"MAIN.CBL").wstring() + L"\"";
    EXPECT_EQ(RunCheck(L"--format tsv " + document).exitCode, 1u);

    HKEY key = CreateKey();
    // The sizes count the terminator: five characters and one here, four and one for .CPY.
    EXPECT_EQ(RegSetValueExA(key, "Pass6", 0, REG_SZ, reinterpret_cast<const BYTE*>(".\\LIB"), 6), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, "Ftype3", 0, REG_SZ, reinterpret_cast<const BYTE*>(".CPY"), 5), ERROR_SUCCESS);
    RegCloseKey(key);
    const RunResult run = RunCheck(L"--format tsv " + document);
    EXPECT_EQ(run.exitCode, 0u);
    // The document was given by its absolute path and is shown so, in UTF-8; the candidate is the
    // setting's folder, the name and the extension put together.
    const std::string shown = (root / L"SRC" / L"MAIN.CBL").u8string();
    EXPECT_EQ(run.output, shown + "\t1\tcopy\tLIBREC\t.\\LIB\\LIBREC.CPY\n");
    std::filesystem::remove_all(root, ignored);
}

}  // namespace

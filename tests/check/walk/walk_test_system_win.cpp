#include <windows.h>

#include <gtest/gtest.h>

#include "walk_test_system.h"

namespace kardo_check_test {
namespace {

constexpr ULONGLONG kProgramTimeoutMs = 30000;
constexpr DWORD kPollMs = 10;
// /tmp seen through drive Z:, the Linux root.
constexpr const wchar_t* kLinuxTemporaryFolder = L"Z:\\tmp";

// Wine's own: the Linux name of a Windows path.
std::string UnixPathOf(const std::filesystem::path& path) {
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixFileName) return {};
    char* name = unixFileName(path.c_str());
    if (!name) return {};
    std::string out(name);
    HeapFree(GetProcessHeap(), 0, name);
    return out;
}

// Wine starts a Linux program as it would a Windows one, but gives no
// handle to wait on: done() tells when it has done its work.
template <typename Done>
void RunLinuxProgram(const std::wstring& program, const std::wstring& arguments, Done done) {
    std::wstring commandLine = program + L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process))
        << "not under Wine? error " << GetLastError();
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const ULONGLONG until = GetTickCount64() + kProgramTimeoutMs;
    while (!done() && GetTickCount64() < until) Sleep(kPollMs);
}

// An argument of the Linux program; the test's paths have no spaces.
std::wstring Argument(const std::string& utf8) { return std::filesystem::u8path(utf8).wstring(); }

// Wine's attributes of a FIFO, as std::filesystem's, say it is not there;
// its listing shows it.
bool Exists(const std::filesystem::path& path) {
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileW(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    FindClose(find);
    return true;
}

}  // namespace

void MakeFolderLink(const std::filesystem::path& link, const std::string& target) {
    const std::string unixLink = UnixPathOf(link);
    ASSERT_FALSE(unixLink.empty()) << "not under Wine";
    RunLinuxProgram(L"Z:\\bin\\ln", L"-s " + Argument(target) + L" " + Argument(unixLink),
                    [&] { return std::filesystem::is_directory(link); });
    ASSERT_TRUE(std::filesystem::is_directory(link)) << link;
}

void RemoveBeforeTheTree(const std::filesystem::path& path) {
    const std::string unixPath = UnixPathOf(path);
    ASSERT_FALSE(unixPath.empty()) << "not under Wine";
    RunLinuxProgram(L"Z:\\bin\\rm", L"-r " + Argument(unixPath), [&] { return !Exists(path); });
    ASSERT_FALSE(Exists(path)) << path;
}

void MakeFifo(const std::filesystem::path& path) {
    const std::string unixPath = UnixPathOf(path);
    ASSERT_FALSE(unixPath.empty()) << "not under Wine";
    RunLinuxProgram(L"Z:\\usr\\bin\\mkfifo", Argument(unixPath), [&] { return Exists(path); });
    ASSERT_TRUE(Exists(path)) << path;
}

void UseLinuxTemporaryFolder() {
    SetEnvironmentVariableW(L"TMP", kLinuxTemporaryFolder);
    SetEnvironmentVariableW(L"TEMP", kLinuxTemporaryFolder);
}

// The \\?\ form takes every character as it is: '\\' alone separates.
std::string LongFormSpelling(const std::filesystem::path& path) {
    return "\\\\?\\" + std::filesystem::path(path).make_preferred().u8string();
}

const char* EndlessDevice() { return "Z:\\dev\\zero"; }

}  // namespace kardo_check_test

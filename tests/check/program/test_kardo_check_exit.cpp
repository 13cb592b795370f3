// kardo-check.exe where a run goes wrong around the rule, on real files and
// handles: a report that cannot be written, files too large to be read,
// memory that runs out on a checking thread. Each ends with one line on
// standard error and its exit status, never an abort.
#include <windows.h>
#include <winioctl.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "check/io/read_file.h"
#include "check_test_tree.h"

namespace {

using kardo_check_test::TestTree;

constexpr DWORD kRunTimeoutMs = 120000;
constexpr DWORD kExitAllFound = 0;
constexpr DWORD kExitTrouble = 2;
constexpr char kFoundLine[] = "ok\\A.CBL(1): note: copy B: .\\\\B.CBL -> ok\\B.CBL [found]\n";
constexpr char kLostOutput[] = "kardo-check: cannot write to standard output: ";

std::wstring ProgramBesideTest() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"kardo-check.exe";
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file of that size that takes no room on the disk: all zero.
// textStart: blanks before the zeros, so that the first block does not
// end the read as binary and the file is read whole.
void SparseFile(const std::filesystem::path& path, std::uint64_t size, std::size_t textStart = 0) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    const std::string blanks(textStart, ' ');
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, blanks.data(), static_cast<DWORD>(blanks.size()), &written, nullptr));
    DWORD returned = 0;
    // Wine's files are sparse anyway; Windows' only when asked.
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
    EXPECT_TRUE(SetEndOfFile(file)) << GetLastError();
    CloseHandle(file);
}

struct RunResult {
    DWORD exitCode = 0xFFFFFFFF;
    std::string errors;
};

// ok/: one reference, found. The program runs in the tree's root, its
// standard error into a file there, its standard output into the handle
// given (inheritable, or null: none).
class KardoCheckExit : public testing::Test {
protected:
    void SetUp() override {
        tree_.File("ok/A.CBL", "       COPY B.\r\n");
        tree_.File("ok/B.CBL", "x\r\n");
    }

    RunResult Run(const std::wstring& arguments, HANDLE output) {
        RunResult result;
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        const std::filesystem::path errorsPath = tree_.Path("errors.txt");
        const HANDLE errors = CreateFileW(errorsPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                          0, nullptr);
        EXPECT_NE(errors, INVALID_HANDLE_VALUE);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = errors;
        std::wstring commandLine = L"\"" + ProgramBesideTest() + L"\" --lang en --defaults --found " + arguments;
        PROCESS_INFORMATION process{};
        const BOOL started = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                            tree_.Root().c_str(), &startup, &process);
        EXPECT_TRUE(started) << GetLastError();
        CloseHandle(errors);
        if (started) {
            EXPECT_EQ(WaitForSingleObject(process.hProcess, kRunTimeoutMs), WAIT_OBJECT_0);
            GetExitCodeProcess(process.hProcess, &result.exitCode);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        result.errors = FileText(errorsPath);
        return result;
    }

    // Standard output into a file of the tree; what it got.
    RunResult RunToFile(const std::wstring& arguments, std::string& output) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        const std::filesystem::path outputPath = tree_.Path("output.txt");
        const HANDLE file = CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                        0, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE);
        const RunResult result = Run(arguments, file);
        CloseHandle(file);
        output = FileText(outputPath);
        return result;
    }

    TestTree tree_;
};

TEST_F(KardoCheckExit, AReportWrittenWhole) {
    std::string output;
    const RunResult run = RunToFile(L"ok", output);
    EXPECT_EQ(run.exitCode, kExitAllFound) << run.errors;
    EXPECT_EQ(output, kFoundLine);
}

enum class LostOutput { kFullDisk, kPipeWithoutReader, kNoHandle };

struct LostOutputCase {
    const char* name;
    LostOutput how;
    const wchar_t* arguments;
};

void PrintTo(const LostOutputCase& c, std::ostream* out) { *out << c.name; }

class KardoCheckLostOutput : public KardoCheckExit, public testing::WithParamInterface<LostOutputCase> {};

TEST_P(KardoCheckLostOutput, IsOneLineAndExit2) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE output = nullptr;
    switch (GetParam().how) {
        case LostOutput::kFullDisk:
            // Wine's drive Z: is the Linux root: /dev/full takes nothing.
            output = CreateFileW(L"Z:\\dev\\full", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(output, INVALID_HANDLE_VALUE) << GetLastError();
            break;
        case LostOutput::kPipeWithoutReader: {
            HANDLE reader = nullptr;
            ASSERT_TRUE(CreatePipe(&reader, &output, &inherit, 0));
            CloseHandle(reader);
            break;
        }
        case LostOutput::kNoHandle: break;
    }
    const RunResult run = Run(GetParam().arguments, output);
    if (output != nullptr) CloseHandle(output);
    EXPECT_EQ(run.exitCode, kExitTrouble) << run.errors;
    EXPECT_NE(run.errors.find(kLostOutput), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, KardoCheckLostOutput,
    testing::Values(LostOutputCase{"ReportToAFullDisk", LostOutput::kFullDisk, L"ok"},
                    LostOutputCase{"ReportToAPipeWithoutReader", LostOutput::kPipeWithoutReader, L"ok"},
                    LostOutputCase{"ReportWithoutStandardOutput", LostOutput::kNoHandle, L"ok"},
                    LostOutputCase{"HelpToAFullDisk", LostOutput::kFullDisk, L"--help"},
                    LostOutputCase{"SettingsToAPipeWithoutReader", LostOutput::kPipeWithoutReader,
                                   L"--print-settings"}),
    [](const testing::TestParamInfo<LostOutputCase>& info) { return std::string(info.param.name); });

// A file of the limit is read (all zero: binary); one byte more, or 600 MB,
// which the 32-bit program could not hold, is too large; the others' lines
// are all there.
TEST_F(KardoCheckExit, FilesTooLargeAreSkippedAndTheRunGoesOn) {
    SparseFile(tree_.Path("ok/LIMIT.CBL"), kardo_check::kMaxFileBytes);
    SparseFile(tree_.Path("ok/OVER.CBL"), kardo_check::kMaxFileBytes + 1);
    SparseFile(tree_.Path("ok/HUGE.CBL"), std::uint64_t{600} << 20);
    std::string output;
    const RunResult run = RunToFile(L"--jobs 3 ok", output);
    EXPECT_EQ(run.exitCode, kExitAllFound) << run.errors;
    EXPECT_EQ(output, kFoundLine);
    EXPECT_NE(run.errors.find("ok\\LIMIT.CBL: skipped: binary"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("ok\\OVER.CBL: skipped: too large: " + std::to_string(kardo_check::kMaxFileBytes + 1)),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("ok\\HUGE.CBL: skipped: too large: "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("0 unreadable; 3 skipped;"), std::string::npos) << run.errors;
}

// Files just under the limit on many threads: each thread keeps a buffer of
// the largest file it read, more than a 32-bit process has room for, so an
// allocation fails on some checking thread.
TEST_F(KardoCheckExit, MemoryRunningOutOnAThreadIsOneLineAndExit2) {
    if (sizeof(void*) != 4) GTEST_SKIP() << "a 64-bit process has room for them all";
    constexpr int kFiles = 128;
    tree_.Folder("big");
    for (int i = 0; i < kFiles; ++i) {
        SparseFile(tree_.Path("big/F" + std::to_string(i) + ".CBL"), kardo_check::kMaxFileBytes,
                   kardo_check::kBinaryProbeBytes);
    }
    std::string output;
    const RunResult run = RunToFile(L"--jobs 64 big", output);
    EXPECT_EQ(run.exitCode, kExitTrouble) << run.errors;
    EXPECT_NE(run.errors.find("kardo-check: stopped: "), std::string::npos) << run.errors;
}

}  // namespace

/*
 * Starts the program with its standard output and error sent to two files in scratch, waits up to
 * a minute and reads the files back. If a file cannot be opened or the process does not start, the
 * result stays as it was built, with -1 and no output. A process that runs too long is ended and
 * also gives -1, but what it had written by then is still returned.
 */
#include "program_run.h"

#include <windows.h>

#include <fstream>
#include <iterator>

namespace kardo_check_test {
namespace {

constexpr DWORD kRunTimeoutMs = 60000;

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The test's arguments hold no quote and no backslash before one, so
// quoting each word is enough for the program's command-line parser.
std::wstring CommandLine(const std::wstring& program, const std::vector<std::string>& arguments) {
    std::wstring line = L"\"" + program + L"\"";
    for (const std::string& argument : arguments) line += L" \"" + std::filesystem::u8path(argument).wstring() + L"\"";
    return line;
}

// The file must be inheritable for the child to write to it. CREATE_ALWAYS empties what an earlier
// run in the same folder left.
HANDLE InheritableFile(const std::filesystem::path& path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder, const std::filesystem::path& scratch) {
    const std::filesystem::path outputFile = scratch / "stdout.txt";
    const std::filesystem::path errorFile = scratch / "stderr.txt";
    ProgramRun run;
    HANDLE output = InheritableFile(outputFile);
    HANDLE error = InheritableFile(errorFile);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = output;
    startup.hStdError = error;
    const std::wstring application = std::filesystem::u8path(program).wstring();
    // Kept in a variable of its own because CreateProcessW may write into the buffer.
    std::wstring commandLine = CommandLine(application, arguments);
    PROCESS_INFORMATION process{};
    const bool started = output != INVALID_HANDLE_VALUE && error != INVALID_HANDLE_VALUE &&
                         CreateProcessW(application.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                        workingFolder.c_str(), &startup, &process);
    // The child has its own copies by now; these are closed whether or not it started.
    if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    if (error != INVALID_HANDLE_VALUE) CloseHandle(error);
    if (!started) return run;
    DWORD exitCode = 0;
    if (WaitForSingleObject(process.hProcess, kRunTimeoutMs) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process.hProcess, &exitCode)) {
        run.exitCode = static_cast<int>(exitCode);
    } else {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.output = FileText(outputFile);
    run.error = FileText(errorFile);
    return run;
}

}  // namespace kardo_check_test

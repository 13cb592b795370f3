/*
 * Starts the program in a child process whose standard output and error go to two files in
 * scratch, waits for it without a time limit, then reads both files back. With files instead of
 * pipes a program that writes much cannot block. The exit code is taken only from a normal exit;
 * after a signal it stays -1.
 */
#include "program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace kardo_check_test {
namespace {

// What the child could not do is its exit status; nothing else is safe
// between fork and exec.
constexpr int kChildFailed = 127;

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder, const std::filesystem::path& scratch) {
    const std::filesystem::path outputFile = scratch / "stdout.txt";
    const std::filesystem::path errorFile = scratch / "stderr.txt";
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into words, which must not change until execv has used them.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    ProgramRun run;
    const pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) {
        // Opened before chdir, so that a relative scratch path still means the parent's folder.
        const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (output < 0 || error < 0 || dup2(output, STDOUT_FILENO) < 0 || dup2(error, STDERR_FILENO) < 0 ||
            chdir(workingFolder.c_str()) != 0) {
            _exit(kChildFailed);
        }
        execv(program.c_str(), argv.data());
        _exit(kChildFailed);
    }
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.output = FileText(outputFile);
    run.error = FileText(errorFile);
    return run;
}

}  // namespace kardo_check_test

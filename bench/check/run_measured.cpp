// Runs a program for the checker's benchmark and measures it from outside,
// as its parent: wall time and peak resident memory (wait4's rusage), with
// its standard output on /dev/null unless --stdout names a file.
//
//   run_measured [--stderr FILE] [--stdout FILE] -- PROGRAM ARGS...   prints "SECONDS PEAK_KB EXIT"
//   run_measured --cobc LIST                          prints "SECONDS PROGRAMS FAILED PEAK_KB"
//
// --cobc runs GnuCOBOL's preprocessor once per program named in LIST (one
// path a line), one after the other, with the copybook folders the command
// searches by default, as seen from the program's folder, in its order.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    double seconds = 0;
    long peakKilobytes = 0;
    int exitStatus = -1;
};

double Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Redirect(int fd, const char* path, int flags) {
    const int target = open(path, flags, 0644);
    if (target < 0 || dup2(target, fd) < 0) _exit(127);
    close(target);
}

Outcome Run(const std::vector<std::string>& command, const char* stderrPath, const char* stdoutPath = "/dev/null") {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    Outcome outcome;
    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        Redirect(STDOUT_FILENO, stdoutPath, O_WRONLY | O_CREAT | O_TRUNC);
        Redirect(STDERR_FILENO, stderrPath, O_WRONLY | O_CREAT | O_TRUNC);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (child < 0) return outcome;
    int status = 0;
    rusage usage;
    if (wait4(child, &status, 0, &usage) != child) return outcome;
    outcome.seconds = Now() - start;
    outcome.peakKilobytes = usage.ru_maxrss;
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

int RunCobc(const char* listPath) {
    std::ifstream list(listPath);
    std::string program;
    int programs = 0;
    int failed = 0;
    long peak = 0;
    double seconds = 0;
    while (std::getline(list, program)) {
        if (program.empty()) continue;
        const std::string folder = FolderOf(program);
        // .\ ..\ .\COPY ..\COPY ..\..\COPY, and the command's default extensions.
        const std::vector<std::string> command = {
            "cobc", "-E", "-fixed", "-I", folder, "-I", folder + "/..", "-I", folder + "/COPY",
            "-I", folder + "/../COPY", "-I", folder + "/../../COPY", "-ext", "CBL", "-ext", "COB", program};
        const Outcome outcome = Run(command, "/dev/null");
        if (outcome.exitStatus < 0 || outcome.exitStatus >= 127) {
            std::fprintf(stderr, "run_measured: cobc could not run on %s\n", program.c_str());
            return 2;
        }
        seconds += outcome.seconds;
        peak = std::max(peak, outcome.peakKilobytes);
        ++programs;
        if (outcome.exitStatus != 0) ++failed;
    }
    std::printf("%.6f %d %d %ld\n", seconds, programs, failed, peak);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--cobc") == 0) return RunCobc(argv[2]);
    int first = 1;
    const char* stderrPath = "/dev/null";
    const char* stdoutPath = "/dev/null";
    while (first + 1 < argc && (std::strcmp(argv[first], "--stderr") == 0 || std::strcmp(argv[first], "--stdout") == 0)) {
        (std::strcmp(argv[first], "--stderr") == 0 ? stderrPath : stdoutPath) = argv[first + 1];
        first += 2;
    }
    if (first >= argc || std::strcmp(argv[first], "--") != 0 || first + 1 >= argc) {
        std::fprintf(stderr,
                     "usage: run_measured [--stderr FILE] [--stdout FILE] -- PROGRAM ARGS... | run_measured --cobc LIST\n");
        return 2;
    }
    const Outcome outcome = Run(std::vector<std::string>(argv + first + 1, argv + argc), stderrPath, stdoutPath);
    if (outcome.exitStatus < 0 || outcome.exitStatus == 127) {
        std::fprintf(stderr, "run_measured: %s could not run\n", argv[first + 1]);
        return 2;
    }
    std::printf("%.6f %ld %d\n", outcome.seconds, outcome.peakKilobytes, outcome.exitStatus);
    return 0;
}

// A program of the build run as a user runs it: its arguments, a working
// folder, and what it wrote to standard output and error. The Windows
// twin starts it with CreateProcessW, the native one with fork and exec.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kardo_check_test {

struct ProgramRun {
    int exitCode = -1;   // -1: it did not start or end in time
    std::string output;  // standard output, as written
    std::string error;   // standard error, as written
};

// program and arguments: UTF-8. Standard output and error go through
// files in scratch, a folder of the test's own outside what the run reads.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder, const std::filesystem::path& scratch);

}  // namespace kardo_check_test

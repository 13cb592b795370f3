// The floor of the checker's benchmark: finds the files the checker reads
// with its default options (names ending in .cbl, .cob or .cpy in any case,
// hidden folders skipped) and reads each once, doing nothing with the bytes.
// Prints "FILES BYTES". With --jobs N the files found are read on N threads,
// each taking the next file, as the checker's --jobs does; without it, on
// one thread, the walk and the reading interleaved.
//
//   read_floor [--jobs N] PATH...
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "read_floor_run.h"

namespace {

using floor_run::Totals;

// The checker's default extensions with the default settings (.CBL, .COB)
// and its own (.cbl, .cob, .cpy): the same three.
const char* const kExtensions[] = {".cbl", ".cob", ".cpy"};
constexpr std::size_t kExtensionLength = 4;

bool IsSource(const char* name) {
    const std::size_t length = std::strlen(name);
    if (length <= kExtensionLength) return false;
    for (const char* extension : kExtensions) {
        if (strcasecmp(name + length - kExtensionLength, extension) == 0) return true;
    }
    return false;
}

void ReadFile(const std::string& path, std::vector<char>& buffer, Totals& totals) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    ssize_t got;
    while ((got = read(fd, buffer.data(), buffer.size())) > 0) totals.bytes += static_cast<unsigned long long>(got);
    close(fd);
    ++totals.files;
}

// Each source file's path, or with found == nullptr each file read at once.
void Walk(const std::string& folder, std::vector<char>& buffer, Totals& totals, std::vector<std::string>* found) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const std::string path = folder + "/" + entry->d_name;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            struct stat status;
            if (stat(path.c_str(), &status) != 0) continue;
            type = S_ISDIR(status.st_mode) ? DT_DIR : DT_REG;
        }
        if (type == DT_DIR) {
            Walk(path, buffer, totals, found);
        } else if (IsSource(entry->d_name)) {
            if (found != nullptr) {
                found->push_back(path);
            } else {
                ReadFile(path, buffer, totals);
            }
        }
    }
    closedir(dir);
}


}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    int jobs = 0;
    if (argc > 2 && std::strcmp(argv[1], "--jobs") == 0) {
        jobs = std::atoi(argv[2]);
        first = 3;
        if (jobs < 1) {
            std::fprintf(stderr, "usage: read_floor [--jobs N] PATH...\n");
            return 2;
        }
    }
    const Totals totals = floor_run::ReadAll(jobs, argv + first, argc - first, Walk, ReadFile);
    std::printf("%llu %llu\n", totals.files, totals.bytes);
    return 0;
}

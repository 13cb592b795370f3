// The floor of the checker's benchmark: finds the files the checker reads
// with its default options (names ending in .cbl, .cob or .cpy in any case,
// hidden folders skipped) and reads each once, doing nothing with the bytes.
// Single-threaded, as the checker is. Prints "FILES BYTES".
//
//   read_floor PATH...
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The checker's default extensions with the default settings (.CBL, .COB)
// and its own (.cbl, .cob, .cpy): the same three.
const char* const kExtensions[] = {".cbl", ".cob", ".cpy"};
constexpr std::size_t kExtensionLength = 4;
constexpr std::size_t kReadBlock = 1 << 20;

struct Totals {
    unsigned long long files = 0;
    unsigned long long bytes = 0;
};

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

void Walk(const std::string& folder, std::vector<char>& buffer, Totals& totals) {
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
            Walk(path, buffer, totals);
        } else if (IsSource(entry->d_name)) {
            ReadFile(path, buffer, totals);
        }
    }
    closedir(dir);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char> buffer(kReadBlock);
    Totals totals;
    for (int i = 1; i < argc; ++i) Walk(argv[i], buffer, totals);
    std::printf("%llu %llu\n", totals.files, totals.bytes);
    return 0;
}

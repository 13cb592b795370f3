// Writes the reference-dense code base of the checker's benchmark: every
// program in one folder ROOT/PGM, short programs made mostly of COPY lines,
// their copybooks in ROOT/PGM/COPY; one COPY line in kMissingEvery names no
// copybook. It costs the checker one existence test a line, where the shop
// shape costs it mostly the reading of long programs. The same PROGRAMS give
// the same bytes on any machine.
//
//   generate_dense_tree ROOT PROGRAMS
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kCopiesPerProgram = 20;
constexpr int kMissingEvery = 10;
constexpr int kCopybooks = 250;
// The missing names repeat after this many, as a shop's stale ones do.
constexpr int kMissingNames = 2000;

bool MakeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
    std::fprintf(stderr, "generate_dense_tree: cannot make %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file != nullptr && std::fclose(file) != 0) written = false;
    if (!written) std::fprintf(stderr, "generate_dense_tree: cannot write %s\n", path.c_str());
    return written;
}

std::string Numbered(const char* prefix, int number, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%0*d", prefix, digits, number);
    return text;
}

// Fixed form: a blank sequence area, then column 7 onwards.
void Line(std::string& out, const std::string& text) { out += "      " + text + "\r\n"; }

std::string Program(int number) {
    std::string out;
    const std::string name = Numbered("P", number, 5);
    Line(out, " IDENTIFICATION DIVISION.");
    Line(out, " PROGRAM-ID. " + name + ".");
    Line(out, " DATA DIVISION.");
    Line(out, " WORKING-STORAGE SECTION.");
    for (int i = 0; i < kCopiesPerProgram; ++i) {
        const int line = number * kCopiesPerProgram + i;
        const std::string copybook = line % kMissingEvery == kMissingEvery - 1
                                         ? Numbered("NX", line / kMissingEvery % kMissingNames, 4)
                                         : Numbered("CP", (number * 7 + i * 13) % kCopybooks, 3);
        Line(out, " COPY " + copybook + ".");
    }
    Line(out, " PROCEDURE DIVISION.");
    Line(out, "     STOP RUN.");
    return out;
}

std::string Copybook(int number) {
    std::string out;
    Line(out, " 01  " + Numbered("CP-REC-", number, 3) + ".");
    Line(out, "     05  " + Numbered("CP-KEY-", number, 3) + "  PIC X(08).");
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const int programs = argc == 3 ? std::atoi(argv[2]) : 0;
    if (programs <= 0) {
        std::fprintf(stderr, "usage: generate_dense_tree ROOT PROGRAMS\n");
        return 2;
    }
    const std::string root = argv[1];
    const std::string folder = root + "/PGM";
    if (!MakeFolder(root) || !MakeFolder(folder) || !MakeFolder(folder + "/COPY")) return 1;
    for (int c = 0; c < kCopybooks; ++c) {
        if (!WriteFile(folder + "/COPY/" + Numbered("CP", c, 3) + ".CBL", Copybook(c))) return 1;
    }
    for (int p = 1; p <= programs; ++p) {
        if (!WriteFile(folder + "/" + Numbered("P", p, 5) + ".CBL", Program(p))) return 1;
    }
    return 0;
}

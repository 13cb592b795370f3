// A second program that holds a file open for writing, as an editor with
// unsaved work does, for the tests that kardo-host reads such a file:
//   hold_for_writing FILE READY STOP
// Opens FILE for writing (sharing reading and writing), then creates READY
// and holds the file until STOP exists. Exit status: 0 released; 2 FILE
// could not be opened or READY not made; 3 no STOP came in time.
#include <windows.h>

#include <cstdio>

namespace {

constexpr DWORD kPollMs = 20;
constexpr DWORD kLongestHoldMs = 120000;  // a test that never says stop

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: hold_for_writing FILE READY STOP\n");
        return 2;
    }
    HANDLE held = CreateFileA(argv[1], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold_for_writing: cannot open %s (error %lu)\n", argv[1], GetLastError());
        return 2;
    }
    HANDLE ready = CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold_for_writing: cannot make %s (error %lu)\n", argv[2], GetLastError());
        CloseHandle(held);
        return 2;
    }
    CloseHandle(ready);
    for (DWORD waited = 0; waited < kLongestHoldMs; waited += kPollMs) {
        if (GetFileAttributesA(argv[3]) != INVALID_FILE_ATTRIBUTES) {
            CloseHandle(held);
            return 0;
        }
        Sleep(kPollMs);
    }
    CloseHandle(held);
    return 3;
}

// The Windows twin of read_floor.cpp: the same walk and reads through the
// calls a Windows program has (FindFirstFileExW, CreateFileW, ReadFile), so
// that under Wine it measures Wine's own cost of the files kardo-check.exe
// reads. Prints "FILES BYTES".
//
//   read_floor [--jobs N] PATH...
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "read_floor_run.h"

namespace {

using floor_run::Totals;

const wchar_t* const kExtensions[] = {L".cbl", L".cob", L".cpy"};
constexpr std::size_t kExtensionLength = 4;

bool IsSource(const wchar_t* name) {
    const std::size_t length = std::wcslen(name);
    if (length <= kExtensionLength) return false;
    for (const wchar_t* extension : kExtensions) {
        if (_wcsicmp(name + length - kExtensionLength, extension) == 0) return true;
    }
    return false;
}

void ReadOne(const std::wstring& path, std::vector<char>& buffer, Totals& totals) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD got = 0;
    while (ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) && got > 0) totals.bytes += got;
    CloseHandle(file);
    ++totals.files;
}

// Each source file's path, or with found == nullptr each file read at once.
void Walk(const std::wstring& folder, std::vector<char>& buffer, Totals& totals, std::vector<std::wstring>* found) {
    WIN32_FIND_DATAW entry;
    const std::wstring pattern = folder + L"\\*";
    const HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (entry.cFileName[0] == L'.') continue;
        const std::wstring path = folder + L"\\" + entry.cFileName;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            Walk(path, buffer, totals, found);
        } else if (IsSource(entry.cFileName)) {
            if (found != nullptr) {
                found->push_back(path);
            } else {
                ReadOne(path, buffer, totals);
            }
        }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int first = 1;
    int jobs = 0;
    if (argc > 2 && std::wcscmp(argv[1], L"--jobs") == 0) {
        jobs = _wtoi(argv[2]);
        first = 3;
        if (jobs < 1) {
            std::fprintf(stderr, "usage: read_floor [--jobs N] PATH...\n");
            return 2;
        }
    }
    const Totals totals = floor_run::ReadAll(jobs, argv + first, argc - first, Walk, ReadOne);
    std::printf("%llu %llu\n", totals.files, totals.bytes);
    return 0;
}

// What the floor's two programs (read_floor.cpp and its Windows twin
// read_floor_win.cpp) share: the totals, the reading block, and how the
// files are handed to the threads. Each program brings its own walk and
// read, in the calls of its system.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace floor_run {

constexpr std::size_t kReadBlock = 1 << 20;

struct Totals {
    unsigned long long files = 0;
    unsigned long long bytes = 0;
};

// With jobs 0, the walk and the reading interleaved on this thread; else
// the walk first, then the files on jobs threads, each taking the next, as
// the checker's --jobs does. walk(path, buffer, totals, found) lists each
// source file into found, or reads it at once when found is nullptr.
template <class Char, class Walk, class Read>
Totals ReadAll(int jobs, Char** paths, int count, Walk walk, Read read) {
    using Path = std::basic_string<Char>;
    std::vector<char> buffer(jobs > 0 ? 0 : kReadBlock);
    Totals totals;
    if (jobs == 0) {
        for (int i = 0; i < count; ++i) walk(Path(paths[i]), buffer, totals, nullptr);
        return totals;
    }
    std::vector<Path> files;
    for (int i = 0; i < count; ++i) walk(Path(paths[i]), buffer, totals, &files);
    std::atomic<std::size_t> next{0};
    std::vector<Totals> perThread(static_cast<std::size_t>(jobs));
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t) {
        threads.emplace_back([&, t] {
            std::vector<char> own(kReadBlock);
            for (std::size_t i; (i = next++) < files.size();) read(files[i], own, perThread[static_cast<std::size_t>(t)]);
        });
    }
    for (int t = 0; t < jobs; ++t) {
        threads[static_cast<std::size_t>(t)].join();
        totals.files += perThread[static_cast<std::size_t>(t)].files;
        totals.bytes += perThread[static_cast<std::size_t>(t)].bytes;
    }
    return totals;
}

}  // namespace floor_run

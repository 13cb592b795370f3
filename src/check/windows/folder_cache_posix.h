// Linux only: the folders a run goes through, each listed once by whichever
// thread asks first and then read by every thread without a lock. The run
// does not change the tree, so nothing is listed or opened twice.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kardo_check {

class FolderCache {
public:
    struct Folder;
    // A name in a folder's listing.
    struct Name {
        Folder* folder = nullptr;
        std::uint32_t index = 0;
    };

    FolderCache();
    ~FolderCache();
    FolderCache(const FolderCache&) = delete;
    FolderCache& operator=(const FolderCache&) = delete;

    // path: absolute, without `.`, `..` or doubled slashes.
    Folder& FolderAt(const std::string& path);
    static const std::string& PathOf(const Folder& folder);

    // The name on disk that Windows opens for component in folder: the exact
    // name first, else one that differs only in case (the first by its
    // bytes); false for none. Lists the folder the first time.
    bool Find(Folder& folder, std::u16string_view component, Name& found);

    Folder& Below(const Name& name);
    std::string PathOf(const Name& name) const;
    bool IsReadableFile(const Name& name);
    // The folder's own path as a file (a mapping's target).
    bool IsReadableFile(Folder& folder);

private:
    // Opened once, by the thread that asks first.
    template <typename PathOfIt>
    bool IsReadableFile(std::atomic<unsigned char>& readable, PathOfIt pathOfIt);

    struct Folders;
    std::unique_ptr<Folders> folders_;
};

}  // namespace kardo_check

// Linux only: the folders a run goes through, each listed by whichever
// thread asks first and then read by every thread without a lock. The run
// does not change the tree, so a folder listed again gives the same answer:
// the listings are held to a number of bytes, and those of the folders no
// thread holds go, the least recently used first.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kardo_check {

// The listings' bytes the cache keeps beyond those its threads hold. A
// document reaches five folders (the default search folders) and the walk
// goes folder by folder, so the listings in use at one time are those of a
// few tens of folders (8 threads, 16 files each in flight); a name costs
// about 45 bytes, so 1 MB keeps some 20,000 names: a shop's program folder
// and its copybook folders many times over, while the copybook folders
// every document reaches stay the most recently used. Small enough that
// the run's peak stays near that of a small tree.
constexpr std::size_t kFolderCacheBytes = 1u << 20;

class FolderCache {
public:
    struct Folder;

    // A folder kept while held: a thread holds each folder it reads, and a
    // held folder is never freed. Move only.
    class Held {
    public:
        Held() = default;
        ~Held();
        Held(Held&& other) noexcept : folder_(other.folder_) { other.folder_ = nullptr; }
        Held& operator=(Held&& other) noexcept;
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

        Folder& operator*() const { return *folder_; }
        Folder* get() const { return folder_; }
        explicit operator bool() const { return folder_ != nullptr; }

    private:
        friend class FolderCache;
        explicit Held(Folder* folder) : folder_(folder) {}
        Folder* folder_ = nullptr;
    };

    // A name in a folder's listing, good while the folder is held.
    struct Name {
        Folder* folder = nullptr;
        std::uint32_t index = 0;
    };

    // maxBytes: the listings kept beyond the held ones (a test sets a small one).
    explicit FolderCache(std::size_t maxBytes = kFolderCacheBytes);
    ~FolderCache();
    FolderCache(const FolderCache&) = delete;
    FolderCache& operator=(const FolderCache&) = delete;

    // path: absolute, without `.`, `..` or doubled slashes.
    Held FolderAt(const std::string& path);
    static const std::string& PathOf(const Folder& folder);

    // The name on disk that Windows opens for component in folder: the exact
    // name first, else one that differs only in case (the first by its
    // bytes); false for none. Lists the folder the first time, or again
    // after it went.
    bool Find(Folder& folder, std::u16string_view component, Name& found);

    Held Below(const Name& name);
    std::string PathOf(const Name& name) const;
    bool IsReadableFile(const Name& name);
    // The folder's own path as a file (a mapping's target).
    bool IsReadableFile(Folder& folder);

    // What the cache holds now, and how many listings it has read so far.
    std::size_t bytes() const;
    std::size_t listings() const;

private:
    // Asked once, by the thread that asks first: what the listing's type of
    // the name leaves open, its permission to be read or an open.
    template <typename PathOfIt>
    bool IsReadableFile(std::atomic<unsigned char>& readable, PathOfIt pathOfIt);

    struct Folders;
    std::unique_ptr<Folders> folders_;
};

}  // namespace kardo_check

#include "check/windows/folder_cache_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "check/text/utf.h"
#include "check/windows/windows_case.h"

namespace kardo_check {

namespace {

// kRegular: the listing says a regular file, so only the permission to read
// it is left to ask.
enum Readable : unsigned char { kNotAsked, kOpens, kDoesNotOpen, kRegular };

// Where a name's bytes sit in its folder's two buffers: offsets, not
// strings, so that a listing is a few blocks however many names it has.
struct NameSpan {
    std::uint32_t disk = 0;  // in diskNames: the name on disk (UTF-8)
    std::uint32_t key = 0;   // in keys: the name in UTF-16, upcased as Windows does; kKeyIsDiskName
    std::uint16_t diskLength = 0;
    std::uint16_t keyLength = 0;
};

// Most names are ASCII, which Windows' table upcases as ASCII: their key is
// read from the bytes on disk rather than kept (it would double a listing).
constexpr std::uint32_t kKeyIsDiskName = std::numeric_limits<std::uint32_t>::max();

char16_t AsciiUpcased(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool KeyIsDiskName(std::u16string_view name) {
    for (char16_t c : name) {
        if (c >= 0x80 || UpcaseAsWindows(c) != AsciiUpcased(c)) return false;
    }
    return true;
}

// A name's key: the upcased units kept, or the ASCII bytes on disk.
class Key {
public:
    explicit Key(std::u16string_view kept) : kept_(kept), size_(kept.size()) {}
    explicit Key(std::string_view ascii) : ascii_(ascii), size_(ascii.size()) {}

    std::size_t size() const { return size_; }
    char16_t operator[](std::size_t i) const {
        return ascii_.empty() ? kept_[i] : AsciiUpcased(static_cast<unsigned char>(ascii_[i]));
    }

private:
    std::u16string_view kept_;
    std::string_view ascii_;
    std::size_t size_;
};

bool operator==(const Key& a, const Key& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

bool operator!=(const Key& a, const Key& b) { return !(a == b); }

bool operator<(const Key& a, const Key& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) return a[i] < b[i];
    }
    return a.size() < b.size();
}

// A listing's buffers are addressed by 32-bit offsets; a folder whose names
// would pass that is listed up to it.
constexpr std::size_t kMaxListingUnits = kKeyIsDiskName - 1;

// FNV-1a over the upcased units: of a listing's key (upcased already; the
// table is not applied twice, since it need not give the same unit again)
// and of a component as the candidate spells it.
constexpr std::uint32_t kHashStart = 2166136261u;
constexpr std::uint32_t kHashFactor = 16777619u;

std::uint32_t HashOfKey(const Key& key) {
    std::uint32_t hash = kHashStart;
    for (std::size_t i = 0; i < key.size(); ++i) hash = (hash ^ key[i]) * kHashFactor;
    return hash;
}

std::uint32_t HashOfComponent(std::u16string_view component) {
    std::uint32_t hash = kHashStart;
    for (char16_t c : component) hash = (hash ^ UpcaseAsWindows(c)) * kHashFactor;
    return hash;
}

// As _open(O_RDONLY) decides it: a file that opens for reading. A folder
// opens on Linux but not through _open on Windows; nothing else on a
// Windows disk is a file either.
bool OpensAsFile(const std::string& path) {
    bool result = false;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat info;
        result = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
        close(fd);
    }
    return result;
}

// Of a name the listing says is a regular file: as OpensAsFile answers
// for it, by its permissions alone (one call, no descriptor). The program
// runs with its own user's rights, so the real ids access() asks with are
// the effective ones open() would use.
bool MayReadRegular(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// What the listing's type of a name says before anything is asked: a
// link or an unknown type is opened; anything else that is no regular file
// (a folder, a FIFO, a device, a socket) does not open as a file.
unsigned char ReadableByType(unsigned char type) {
    if (type == DT_REG) return kRegular;
    if (type == DT_LNK || type == DT_UNKNOWN) return kNotAsked;
    return kDoesNotOpen;
}

class DirectoryGuard {
public:
    explicit DirectoryGuard(const std::string& path) : dir_(opendir(path.c_str())) {}
    ~DirectoryGuard() {
        if (dir_ != nullptr) closedir(dir_);
    }
    DirectoryGuard(const DirectoryGuard&) = delete;
    DirectoryGuard& operator=(const DirectoryGuard&) = delete;
    DIR* get() const { return dir_; }

private:
    DIR* dir_;
};

}  // namespace

struct FolderCache::Folder {
    explicit Folder(std::string folderPath) : path(std::move(folderPath)) {}

    Key KeyOf(std::uint32_t index) const {
        const NameSpan& name = names[index];
        if (name.key == kKeyIsDiskName) return Key(DiskNameOf(index));
        return Key(std::u16string_view(keys).substr(name.key, name.keyLength));
    }
    std::string_view DiskNameOf(std::uint32_t index) const {
        return std::string_view(diskNames).substr(names[index].disk, names[index].diskLength);
    }

    const std::string path;
    std::atomic<unsigned char> readableAsFile{kNotAsked};
    std::atomic<bool> listed{false};
    // The Held handles out: a folder is freed only at 0, under the
    // exclusive lock, which every new handle is made under too.
    std::atomic<std::uint32_t> holders{0};
    // When it was last handed out, by the cache's clock.
    std::atomic<std::uint64_t> lastUse{0};
    // Its bytes as counted in the cache's total: the node until listed, then
    // with its listing.
    std::size_t bytes = 0;
    // Written once, before listed is set; read without a lock after.
    std::string diskNames;
    std::u16string keys;
    std::vector<NameSpan> names;          // by key, then by the bytes on disk
    std::vector<std::uint32_t> slots;     // open addressing by key: 1 + the key's first name, 0 for none
    // Learnt per name as the threads ask; each answer is the same whoever
    // finds it first.
    std::unique_ptr<std::atomic<unsigned char>[]> readable;
};

namespace {

// A node's own cost beside its listing: the node, its path, its entry in
// the table of folders (a hash node and its bucket).
constexpr std::size_t kTableEntryBytes = 48;

std::size_t NodeBytes(const FolderCache::Folder& folder) {
    return sizeof(FolderCache::Folder) + folder.path.capacity() + kTableEntryBytes;
}

std::size_t ListingBytes(const FolderCache::Folder& folder) {
    return folder.diskNames.capacity() + folder.keys.capacity() * sizeof(char16_t) +
           folder.names.capacity() * sizeof(NameSpan) + folder.slots.capacity() * sizeof(std::uint32_t) +
           folder.names.size() * sizeof(std::atomic<unsigned char>);
}

}  // namespace

// The folders by their path, each node on its own so that it can go; the
// lock is taken to find, add or free a folder, which each thread does once
// per folder it reaches from a document's folder (the resolver keeps what
// it found).
struct FolderCache::Folders {
    explicit Folders(std::size_t maxBytes) : maxBytes(maxBytes), evictAbove(maxBytes) {}

    std::shared_mutex lock;
    std::unordered_map<std::string_view, std::unique_ptr<Folder>> byPath;  // keys: the nodes' own paths
    const std::size_t maxBytes;
    std::atomic<std::size_t> bytes{0};
    // Above it the next listing or new folder frees some: past maxBytes, or
    // past what the held folders alone kept last time, so that a held set
    // larger than maxBytes does not make every listing look for more.
    std::atomic<std::size_t> evictAbove;
    std::atomic<std::uint64_t> clock{0};
    std::atomic<std::size_t> listings{0};

    // Under the exclusive lock: frees the folders no one holds, the least
    // recently used first, down to three quarters of maxBytes, so that the
    // next time comes only after a quarter's worth of new listings.
    void Evict();

    // Taken only the first time a folder is listed or a name opened, so that
    // it happens once, whichever thread asks first; by the thing's address,
    // rather than a lock in every node.
    std::mutex& FirstAskLock(const void* thing) {
        return firstAsks[(reinterpret_cast<std::uintptr_t>(thing) >> kAddressBitsIgnored) % kFirstAskLocks];
    }
    static constexpr std::size_t kFirstAskLocks = 64;
    static constexpr int kAddressBitsIgnored = 4;
    std::mutex firstAsks[kFirstAskLocks];
};

void FolderCache::Folders::Evict() {
    std::vector<Folder*> free;
    for (const auto& entry : byPath) {
        if (entry.second->holders.load(std::memory_order_acquire) == 0) free.push_back(entry.second.get());
    }
    std::sort(free.begin(), free.end(), [](const Folder* a, const Folder* b) {
        return a->lastUse.load(std::memory_order_relaxed) < b->lastUse.load(std::memory_order_relaxed);
    });
    const std::size_t target = maxBytes / 4 * 3;
    for (Folder* folder : free) {
        if (bytes.load(std::memory_order_relaxed) <= target) break;
        bytes.fetch_sub(folder->bytes, std::memory_order_relaxed);
        // By its place, not its key: the key is the node's own path.
        byPath.erase(byPath.find(folder->path));
    }
    evictAbove.store(std::max(maxBytes, bytes.load(std::memory_order_relaxed) + maxBytes / 4), std::memory_order_relaxed);
}

FolderCache::Held::~Held() {
    if (folder_ != nullptr) folder_->holders.fetch_sub(1, std::memory_order_release);
}

FolderCache::Held& FolderCache::Held::operator=(Held&& other) noexcept {
    if (this != &other) {
        if (folder_ != nullptr) folder_->holders.fetch_sub(1, std::memory_order_release);
        folder_ = other.folder_;
        other.folder_ = nullptr;
    }
    return *this;
}

namespace {

void List(FolderCache::Folder& folder) {
    folder.diskNames.clear();
    folder.keys.clear();
    folder.names.clear();
    // A folder that cannot be listed (missing, not a folder, no permission)
    // holds nothing a path could go through.
    const DirectoryGuard dir(folder.path);
    std::u16string name;
    // Each name's type by its place in the listing, found again after the
    // sort by where its bytes start (in the listing's order, rising).
    std::vector<std::uint32_t> starts;
    std::vector<unsigned char> types;
    while (dir.get() != nullptr) {
        const dirent* entry = readdir(dir.get());
        if (entry == nullptr) break;
        const std::string_view diskName = entry->d_name;
        if (diskName == "." || diskName == "..") continue;
        // Names on disk are UTF-8 whatever the locale; one that is not has
        // no Windows name and matches nothing.
        if (!Utf8ToUtf16(diskName, name)) continue;
        if (folder.diskNames.size() + diskName.size() > kMaxListingUnits ||
            folder.keys.size() + name.size() > kMaxListingUnits) {
            break;
        }
        NameSpan span;
        span.disk = static_cast<std::uint32_t>(folder.diskNames.size());
        span.diskLength = static_cast<std::uint16_t>(diskName.size());
        span.keyLength = static_cast<std::uint16_t>(name.size());
        if (KeyIsDiskName(name)) {
            span.key = kKeyIsDiskName;
        } else {
            span.key = static_cast<std::uint32_t>(folder.keys.size());
            for (char16_t c : name) folder.keys += UpcaseAsWindows(c);
        }
        folder.diskNames += diskName;
        folder.names.push_back(span);
        starts.push_back(span.disk);
        types.push_back(entry->d_type);
    }
    folder.diskNames.shrink_to_fit();
    folder.keys.shrink_to_fit();
    folder.names.shrink_to_fit();
    // Of two names that differ only in case, without an exact match, the
    // same one wins every time: the first by its bytes.
    const auto keyOf = [&folder](const NameSpan& name) {
        const std::string_view diskName = std::string_view(folder.diskNames).substr(name.disk, name.diskLength);
        if (name.key == kKeyIsDiskName) return Key(diskName);
        return Key(std::u16string_view(folder.keys).substr(name.key, name.keyLength));
    };
    std::sort(folder.names.begin(), folder.names.end(), [&folder, &keyOf](const NameSpan& a, const NameSpan& b) {
        const Key keyA = keyOf(a);
        const Key keyB = keyOf(b);
        if (keyA != keyB) return keyA < keyB;
        return std::string_view(folder.diskNames).substr(a.disk, a.diskLength) <
               std::string_view(folder.diskNames).substr(b.disk, b.diskLength);
    });
    // At most three quarters full, so that a probe ends soon.
    std::size_t capacity = 2;
    while (capacity * 3 < 4 * folder.names.size()) capacity *= 2;
    folder.slots.assign(capacity, 0);
    const std::uint32_t count = static_cast<std::uint32_t>(folder.names.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i > 0 && folder.KeyOf(i) == folder.KeyOf(i - 1)) continue;
        std::size_t slot = HashOfKey(folder.KeyOf(i)) & (capacity - 1);
        while (folder.slots[slot] != 0) slot = (slot + 1) & (capacity - 1);
        folder.slots[slot] = i + 1;
    }
    folder.readable = std::make_unique<std::atomic<unsigned char>[]>(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto listed = std::lower_bound(starts.begin(), starts.end(), folder.names[i].disk) - starts.begin();
        folder.readable[i].store(ReadableByType(types[static_cast<std::size_t>(listed)]), std::memory_order_relaxed);
    }
}

// key is upcased; component is not.
bool IsKeyOf(const Key& key, std::u16string_view component) {
    if (key.size() != component.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] != UpcaseAsWindows(component[i])) return false;
    }
    return true;
}

}  // namespace

FolderCache::FolderCache(std::size_t maxBytes) : folders_(std::make_unique<Folders>(maxBytes)) {}
FolderCache::~FolderCache() = default;

FolderCache::Held FolderCache::FolderAt(const std::string& path) {
    Folders& folders = *folders_;
    const std::uint64_t now = folders.clock.fetch_add(1, std::memory_order_relaxed);
    {
        const std::shared_lock<std::shared_mutex> reading(folders.lock);
        const auto known = folders.byPath.find(path);
        if (known != folders.byPath.end()) {
            Folder& folder = *known->second;
            folder.holders.fetch_add(1, std::memory_order_relaxed);
            folder.lastUse.store(now, std::memory_order_relaxed);
            return Held(&folder);
        }
    }
    const std::unique_lock<std::shared_mutex> writing(folders.lock);
    const auto known = folders.byPath.find(path);
    Folder* folder = known != folders.byPath.end() ? known->second.get() : nullptr;
    if (folder == nullptr) {
        auto added = std::make_unique<Folder>(path);
        folder = added.get();
        folders.byPath.emplace(folder->path, std::move(added));
        folder->bytes = NodeBytes(*folder);
        folders.bytes.fetch_add(folder->bytes, std::memory_order_relaxed);
    }
    folder->holders.fetch_add(1, std::memory_order_relaxed);
    folder->lastUse.store(now, std::memory_order_relaxed);
    if (folders.bytes.load(std::memory_order_relaxed) > folders.evictAbove.load(std::memory_order_relaxed)) {
        folders.Evict();
    }
    return Held(folder);
}

const std::string& FolderCache::PathOf(const Folder& folder) { return folder.path; }

bool FolderCache::Find(Folder& folder, std::u16string_view component, Name& found) {
    if (!folder.listed.load(std::memory_order_acquire)) {
        Folders& folders = *folders_;
        {
            const std::lock_guard<std::mutex> listing(folders.FirstAskLock(&folder));
            if (!folder.listed.load(std::memory_order_relaxed)) {
                List(folder);
                // The node is the one the caller holds, so it is in the
                // table; its bytes are written before listed is set.
                const std::size_t listed = ListingBytes(folder);
                folder.bytes += listed;
                folders.bytes.fetch_add(listed, std::memory_order_relaxed);
                folders.listings.fetch_add(1, std::memory_order_relaxed);
                folder.listed.store(true, std::memory_order_release);
            }
        }
        if (folders.bytes.load(std::memory_order_relaxed) > folders.evictAbove.load(std::memory_order_relaxed)) {
            const std::unique_lock<std::shared_mutex> writing(folders.lock);
            if (folders.bytes.load(std::memory_order_relaxed) > folders.evictAbove.load(std::memory_order_relaxed)) {
                folders.Evict();
            }
        }
    }
    if (folder.names.empty()) return false;
    const std::size_t mask = folder.slots.size() - 1;
    std::size_t slot = HashOfComponent(component) & mask;
    for (; folder.slots[slot] != 0; slot = (slot + 1) & mask) {
        const std::uint32_t first = folder.slots[slot] - 1;
        if (!IsKeyOf(folder.KeyOf(first), component)) continue;
        found = {&folder, first};
        std::uint32_t end = first + 1;
        while (end < folder.names.size() && folder.KeyOf(end) == folder.KeyOf(first)) ++end;
        // Names that differ only in case: the exact one if there is one.
        std::u16string name;
        for (std::uint32_t i = first; end - first > 1 && i < end; ++i) {
            if (Utf8ToUtf16(folder.DiskNameOf(i), name) && name == component) {
                found.index = i;
                break;
            }
        }
        return true;
    }
    return false;
}

FolderCache::Held FolderCache::Below(const Name& name) { return FolderAt(PathOf(name)); }

std::string FolderCache::PathOf(const Name& name) const {
    const std::string& folderPath = name.folder->path;
    const std::string_view diskName = name.folder->DiskNameOf(name.index);
    std::string path;
    path.reserve(folderPath.size() + 1 + diskName.size());
    path = folderPath;
    if (path.back() != '/') path += '/';
    path += diskName;
    return path;
}

template <typename PathOfIt>
bool FolderCache::IsReadableFile(std::atomic<unsigned char>& readable, PathOfIt pathOfIt) {
    unsigned char known = readable.load(std::memory_order_acquire);
    if (known == kNotAsked || known == kRegular) {
        const std::lock_guard<std::mutex> opening(folders_->FirstAskLock(&readable));
        known = readable.load(std::memory_order_relaxed);
        if (known == kNotAsked || known == kRegular) {
            const bool opens = known == kRegular ? MayReadRegular(pathOfIt()) : OpensAsFile(pathOfIt());
            known = opens ? kOpens : kDoesNotOpen;
            readable.store(known, std::memory_order_release);
        }
    }
    return known == kOpens;
}

bool FolderCache::IsReadableFile(const Name& name) {
    return IsReadableFile(name.folder->readable[name.index], [this, &name] { return PathOf(name); });
}

bool FolderCache::IsReadableFile(Folder& folder) {
    return IsReadableFile(folder.readableAsFile, [&folder] { return folder.path; });
}

std::size_t FolderCache::bytes() const { return folders_->bytes.load(std::memory_order_relaxed); }
std::size_t FolderCache::listings() const { return folders_->listings.load(std::memory_order_relaxed); }

}  // namespace kardo_check

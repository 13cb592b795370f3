#include "check/io/read_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "check/io/opened_file.h"
#include "check/text/language.h"

namespace kardo_check {

char* FileBuffer::Reserve(std::size_t capacity) {
    if (capacity <= capacity_) return block_.get();
    std::unique_ptr<char[]> larger(new char[capacity]);
    if (size_ > 0) std::memcpy(larger.get(), block_.get(), size_);
    block_ = std::move(larger);
    capacity_ = capacity;
    return block_.get();
}

namespace {

constexpr std::size_t kFirstRoom = 1 << 16;
// One byte beyond the most a file may hold: a file that fills it is too large.
constexpr std::size_t kMostRoom = kMaxFileBytes + 1;

// One byte more than the size the file is said to have, so that a file that
// grew meanwhile is seen to be longer; never more than kMostRoom.
std::size_t FirstRoom(std::uint64_t statedSize) {
    const std::uint64_t room = std::max<std::uint64_t>(statedSize + 1, kFirstRoom);
    return static_cast<std::size_t>(std::min<std::uint64_t>(room, kMostRoom));
}

std::string TooLargeReason(const std::string& size) {
    return Fill({"too large: {1} bytes, where at most {2} are read", "大きすぎます: {1} バイト（読むのは {2} バイトまで）"},
                {size, std::to_string(kMaxFileBytes)});
}

}  // namespace

ReadOutcome ReadWholeFile(const std::string& pathUtf8, FileBuffer& buffer, std::string& reason) {
    buffer.SetSize(0);
    OpenedFile file;
    bool regular = false;
    std::uint64_t stated = 0;
    if (!file.Open(pathUtf8, reason) || !file.Inspect(regular, stated, reason)) return ReadOutcome::kFailed;
    if (!regular) {
        reason = Say({"not a regular file", "ふつうのファイルではありません"});
        return ReadOutcome::kNotRegular;
    }
    if (stated > kMaxFileBytes) {
        reason = TooLargeReason(std::to_string(stated));
        return ReadOutcome::kTooLarge;
    }
    char* block = buffer.Reserve(FirstRoom(stated));
    std::size_t filled = 0;
    for (;;) {
        if (filled == buffer.capacity()) {
            if (filled == kMostRoom) {
                buffer.SetSize(0);
                reason = TooLargeReason(Fill({"at least {1}", "少なくとも {1}"}, {std::to_string(filled)}));
                return ReadOutcome::kTooLarge;
            }
            block = buffer.Reserve(std::min(buffer.capacity() * 2, kMostRoom));
        }
        std::size_t got = 0;
        if (!file.Read(block + filled, buffer.capacity() - filled, got, reason)) {
            buffer.SetSize(0);
            return ReadOutcome::kFailed;
        }
        if (got == 0) return ReadOutcome::kRead;
        filled += got;
        buffer.SetSize(filled);
    }
}

// The settings file: read once, so the block need not outlive the call.
bool ReadWholeFile(const std::string& pathUtf8, std::string& bytes, std::string& reason) {
    FileBuffer buffer;
    if (ReadWholeFile(pathUtf8, buffer, reason) != ReadOutcome::kRead) return false;
    bytes.assign(buffer.bytes());
    return true;
}

}  // namespace kardo_check

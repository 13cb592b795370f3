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

ReadOutcome ReadSourceFile(const std::string& pathUtf8, const ReadAsk& ask, FileBuffer& buffer, ReadFacts& facts,
                           std::string& reason) {
    buffer.SetSize(0);
    facts.bytesRead = 0;
    OpenedFile file;
    if (!file.Open(pathUtf8, reason)) return ReadOutcome::kFailed;
    bool regular = false;
    std::uint64_t stated = 0;
    const bool inspected = ask.identify ? file.InspectAndIdentify(regular, stated, facts.identity, reason)
                                        : file.Inspect(regular, stated, reason);
    if (!inspected) return ReadOutcome::kFailed;
    if (!regular) {
        reason = Say({"not a regular file", "ふつうのファイルではありません"});
        return ReadOutcome::kNotRegular;
    }
    if (stated > kMaxFileBytes) {
        reason = TooLargeReason(std::to_string(stated));
        return ReadOutcome::kTooLarge;
    }
    // No read goes beyond the first block until it has been looked at, and
    // a binary file takes no room beyond it.
    bool probing = ask.binaryStops;
    char* block = buffer.Reserve(probing ? kBinaryProbeBytes : FirstRoom(stated));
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
        std::size_t room = buffer.capacity() - filled;
        if (probing) room = std::min(room, kBinaryProbeBytes - filled);
        std::size_t got = 0;
        if (!file.Read(block + filled, room, got, reason)) {
            buffer.SetSize(0);
            return ReadOutcome::kFailed;
        }
        filled += got;
        facts.bytesRead = filled;
        buffer.SetSize(filled);
        if (probing && (got == 0 || filled == kBinaryProbeBytes)) {
            probing = false;
            if (HoldsBinaryBytes(buffer.bytes(), ask.encoding)) {
                buffer.SetSize(0);
                reason.clear();
                return ReadOutcome::kBinary;
            }
            block = buffer.Reserve(FirstRoom(stated));
        }
        if (got == 0) return ReadOutcome::kRead;
    }
}

ReadOutcome ReadWholeFile(const std::string& pathUtf8, FileBuffer& buffer, std::string& reason) {
    ReadFacts facts;
    return ReadSourceFile(pathUtf8, ReadAsk(), buffer, facts, reason);
}

// The settings file: read once, so the block need not outlive the call.
bool ReadWholeFile(const std::string& pathUtf8, std::string& bytes, std::string& reason) {
    FileBuffer buffer;
    if (ReadWholeFile(pathUtf8, buffer, reason) != ReadOutcome::kRead) return false;
    bytes.assign(buffer.bytes());
    return true;
}

}  // namespace kardo_check

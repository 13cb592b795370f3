#include "check/windows/folder_listing_win.h"

#include <windows.h>

#include <algorithm>
#include <array>

#include "check/windows/windows_case.h"

namespace kardo_check {
namespace {

constexpr std::u16string_view kAllEntries = u"\\*";
constexpr std::u16string_view kForbiddenInName = u"<>:\"|?*/\\";
// The names Windows opens as devices whatever the folder and extension
// (NUL.CBL is NUL). More than today's list: a name wrongly here only costs
// an open.
constexpr std::array<std::u16string_view, 8> kDeviceNames = {u"CON", u"PRN", u"AUX", u"NUL",
                                                              u"CONIN$", u"CONOUT$", u"CLOCK$", u"CONFIG$"};
constexpr std::array<std::u16string_view, 2> kNumberedDeviceNames = {u"COM", u"LPT"};

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

void UpcaseInto(std::u16string_view name, std::u16string& upcased) {
    upcased.assign(name);
    for (char16_t& c : upcased) c = UpcaseAsWindows(c);
}

std::u16string Upcased(std::u16string_view name) {
    std::u16string upcased;
    UpcaseInto(name, upcased);
    return upcased;
}

// COM1, LPT9, COM0 and the superscript digits ¹ ² ³ that newer Windows
// also takes.
bool IsDeviceDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'\u00B9' || c == u'\u00B2' || c == u'\u00B3';
}

bool IsDeviceName(std::u16string_view name) {
    std::u16string base = Upcased(name.substr(0, name.find_first_of(u".:")));
    while (!base.empty() && base.back() == u' ') base.pop_back();
    for (std::u16string_view device : kDeviceNames) {
        if (base == device) return true;
    }
    for (std::u16string_view device : kNumberedDeviceNames) {
        if (base.size() == device.size() + 1 && base.compare(0, device.size(), device) == 0 &&
            IsDeviceDigit(base.back())) {
            return true;
        }
    }
    return false;
}

// A name that the file system looks up as it stands: no stream (`:`), no
// wildcard, no control character, nothing that Windows' path rules would
// still strip (a trailing dot or blank), no device.
bool IsPlainName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    if (name.back() == u'.' || name.back() == u' ') return false;
    for (char16_t c : name) {
        if (c < 0x20 || kForbiddenInName.find(c) != std::u16string_view::npos) return false;
    }
    return !IsDeviceName(name);
}

// The length of "C:" or "\\server\share"; 0 for the rest (the \\?\ and \\.\ forms,
// devices), which the listings leave to the open.
std::size_t RootLength(std::u16string_view full) {
    if (full.size() >= 3 && full[1] == u':' && IsSeparator(full[2])) return 2;
    if (full.size() < 3 || !IsSeparator(full[0]) || !IsSeparator(full[1])) return 0;
    if (full[2] == u'?' || full[2] == u'.') return 0;
    const std::size_t serverEnd = full.find_first_of(u"\\/", 2);
    if (serverEnd == std::u16string_view::npos || serverEnd == 2) return 0;
    const std::size_t shareEnd = std::min(full.find_first_of(u"\\/", serverEnd + 1), full.size());
    return shareEnd == serverEnd + 1 ? 0 : shareEnd;
}

std::u16string_view Text(const wchar_t* text) { return reinterpret_cast<const char16_t*>(text); }

}  // namespace

const FolderListing& SharedFolderListings::ListingOf(const std::u16string& folder, std::size_t rootLength) {
    const std::lock_guard<SlimLock> guard(lock_);
    return ListingWhileLocked(folder, rootLength);
}

const FolderListing& SharedFolderListings::ListingWhileLocked(const std::u16string& folder, std::size_t rootLength) {
    const auto found = listings_.find(folder);
    if (found != listings_.end()) return found->second;
    FolderListing& listing = listings_[folder];  // references into the map outlive its rehashing

    const std::u16string pattern = folder + std::u16string(kAllEntries);
    WIN32_FIND_DATAW entry;
    // The standard level, not the basic one: a candidate may be a short name.
    const HANDLE search = FindFirstFileExW(reinterpret_cast<const wchar_t*>(pattern.c_str()), FindExInfoStandard,
                                           &entry, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            listing.upcasedNames.insert(Upcased(Text(entry.cFileName)));
            if (entry.cAlternateFileName[0] != 0) listing.upcasedNames.insert(Upcased(Text(entry.cAlternateFileName)));
        } while (FindNextFileW(search, &entry));
        FindClose(search);
        listing.state = FolderState::kListed;
        return listing;
    }
    // Unreadable, or not there: only the folder above can prove the latter.
    const std::size_t separator = folder.find_last_of(u"\\/");
    if (separator == std::u16string::npos || separator < rootLength) return listing;
    const std::u16string_view name = std::u16string_view(folder).substr(separator + 1);
    if (!IsPlainName(name)) return listing;
    const FolderListing& parent = ListingWhileLocked(folder.substr(0, separator), rootLength);
    if (parent.state == FolderState::kAbsent ||
        (parent.state == FolderState::kListed && parent.upcasedNames.count(Upcased(name)) == 0)) {
        listing.state = FolderState::kAbsent;
    }
    return listing;
}

FolderListings::FolderListings(std::shared_ptr<SharedFolderListings> shared) : shared_(std::move(shared)) {}

bool FolderListings::ProvesMissing(std::u16string_view fullPath) {
    const std::size_t rootLength = RootLength(fullPath);
    if (rootLength == 0) return false;
    const std::size_t separator = fullPath.find_last_of(u"\\/");
    if (separator == std::u16string_view::npos || separator < rootLength) return false;
    const std::u16string_view name = fullPath.substr(separator + 1);
    if (!IsPlainName(name)) return false;
    // Looked up through keys kept between calls: no block of the heap per
    // candidate (under Wine the threads queue for the heap).
    folderKey_.assign(fullPath.substr(0, separator));
    auto seen = seen_.find(folderKey_);
    if (seen == seen_.end()) seen = seen_.emplace(folderKey_, &shared_->ListingOf(folderKey_, rootLength)).first;
    const FolderListing& listing = *seen->second;
    if (listing.state == FolderState::kAbsent) return true;
    if (listing.state != FolderState::kListed) return false;
    UpcaseInto(name, nameKey_);
    return listing.upcasedNames.count(nameKey_) == 0;
}

}  // namespace kardo_check

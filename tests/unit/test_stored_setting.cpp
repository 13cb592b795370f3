#include "core/stored_setting.h"

#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr unsigned char kPoison = 0xBD;
constexpr std::uint32_t kCapacity = 6;  // an extension's entry

struct SettleCase {
    const char* name;
    StoredValue value;
    std::string stored;  // the bytes the read left in the entry (kRead), or what it may have left
    std::uint32_t size;  // the size the read reported
    const char* defaultText;
    BoundedResult result;
    std::string entry;  // the entry's bytes up to and including its terminator
};

void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }

class SettleEntryTable : public testing::TestWithParam<SettleCase> {};

TEST_P(SettleEntryTable, ResultAndEntry) {
    const SettleCase& c = GetParam();
    unsigned char buffer[kCapacity + 4];
    std::memset(buffer, kPoison, sizeof buffer);
    std::memcpy(buffer, c.stored.data(), c.stored.size());

    EXPECT_EQ(SettleEntry(reinterpret_cast<char*>(buffer), kCapacity, c.defaultText, c.value, c.size), c.result);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), c.entry.size()), c.entry);
    // Nothing at or behind the capacity.
    for (std::size_t i = kCapacity; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], kPoison) << "byte " << i;
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, SettleEntryTable,
    testing::Values(
        SettleCase{"absent_gives_default", StoredValue::kAbsent, "", 0, ".CBL", kBoundedOk, ".CBL\0"s},
        // The read may have left part of the data behind: the default replaces it.
        SettleCase{"too_long_gives_default", StoredValue::kTooLong, ".LONGE", 7, ".CBL", kBoundedOk, ".CBL\0"s},
        SettleCase{"too_long_with_empty_default", StoredValue::kTooLong, ".LONGE", 9, "", kBoundedOk, "\0"s},
        SettleCase{"default_cut_to_capacity", StoredValue::kAbsent, "", 0, ".LONGER", kBoundedTruncated,
                   ".LONG\0"s},
        // An empty stored value switches the default off.
        SettleCase{"empty_string_stays_empty", StoredValue::kRead, "\0"s, 1, ".CBL", kBoundedOk, "\0"s},
        SettleCase{"no_data_at_all_is_empty", StoredValue::kRead, "", 0, ".CBL", kBoundedOk, "\0"s},
        SettleCase{"exact_fit_with_terminator", StoredValue::kRead, ".ABCD\0"s, 6, ".CBL", kBoundedOk,
                   ".ABCD\0"s},
        SettleCase{"stored_without_terminator", StoredValue::kRead, ".AB", 3, ".CBL", kBoundedOk, ".AB\0"s},
        // A full entry without a terminator loses its last byte to one.
        SettleCase{"size_equals_capacity_unterminated", StoredValue::kRead, ".ABCDE", 6, ".CBL", kBoundedOk,
                   ".ABCD\0"s},
        // Another type's bytes are taken as they are, zero bytes included.
        SettleCase{"binary_bytes_kept", StoredValue::kRead, "\x01\xFF\0A"s, 4, ".CBL", kBoundedOk,
                   "\x01\xFF\0A\0"s}),
    [](const testing::TestParamInfo<SettleCase>& info) { return std::string(info.param.name); });

TEST(SettleEntry, NoCapacityWritesNothing) {
    char entry = static_cast<char>(kPoison);
    EXPECT_EQ(SettleEntry(&entry, 0, ".CBL", StoredValue::kRead, 0), kBoundedInvalidArgument);
    EXPECT_EQ(SettleEntry(&entry, 0, ".CBL", StoredValue::kAbsent, 0), kBoundedInvalidArgument);
    EXPECT_EQ(static_cast<unsigned char>(entry), kPoison);
}

// The plug-in's defaults, Pass1 to Pass20 and Ftype1 to Ftype5, as a user
// without a settings key has them.
constexpr const char* kDefaults[kSettingCount] = {
    ".\\", "..\\", ".\\COPY", "..\\COPY", "..\\..\\COPY", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    ".CBL", ".COB", "", "", "",
};

TEST(SetDefaultSettings, EveryEntryItsDefault) {
    SearchSettingsBlock block;
    std::memset(&block, kPoison, sizeof block);
    SetDefaultSettings(block);
    for (std::size_t row = 0; row < kSettingCount; ++row) {
        EXPECT_STREQ(SettingEntry(block, row), kDefaults[row]) << "row " << row;
    }
}

// A value that comes settled for its row lands in that row's entry, cut to
// that row's capacity.
TEST(SettleSetting, IntoTheRowsEntry) {
    SearchSettingsBlock block;
    std::memset(&block, kPoison, sizeof block);
    SetDefaultSettings(block);
    char* extension = SettingEntry(block, kDirectoryCount);  // Ftype1
    std::memcpy(extension, ".ABCDEFG", kExtensionCapacity);
    EXPECT_EQ(SettleSetting(block, kDirectoryCount, StoredValue::kRead, 8), kBoundedOk);
    EXPECT_STREQ(extension, ".ABCD");
    EXPECT_EQ(SettleSetting(block, 0, StoredValue::kTooLong, 0), kBoundedOk);
    EXPECT_STREQ(SettingEntry(block, 0), ".\\");
    EXPECT_STREQ(SettingEntry(block, 1), "..\\");
}

}  // namespace

// The plug-in's numbers of the editor interface against the stand-in editor's
// own table, which is written from the editor's documented values: a number
// that drifts in the plug-in fails here by name.
#include "editor_interface/host_protocol.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "stand_in/editor_numbers.h"

namespace {

// Both values are held as the same unsigned 32-bit type, so constants declared with different
// types can share one table and compare without a signedness mismatch.
struct NumberRow {
    const char* name;
    std::uint32_t plugin;
    std::uint32_t editor;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// NumberRow; without it a failing row would be printed as raw bytes.
void PrintTo(const NumberRow& row, std::ostream* os) { *os << row.name; }

class EditorNumbers : public testing::TestWithParam<NumberRow> {};

// Runs once per row, so one number that differs fails alone and the other rows are still checked.
TEST_P(EditorNumbers, PlugInAgreesWithTheEditor) {
    const NumberRow& row = GetParam();
    EXPECT_EQ(row.plugin, row.editor);
}

// One identifier gives the row's name and both values, so a row cannot pair two different
// constants: KARDO_ROW(kBitmapOpen) compares ::kBitmapOpen with editor::kBitmapOpen under the name
// "kBitmapOpen". A constant absent from either table stops the build.
#define KARDO_ROW(n) NumberRow{#n, static_cast<std::uint32_t>(::n), static_cast<std::uint32_t>(editor::n)}

// The last argument names each test after its constant, so a constant may be listed only once:
// googletest rejects duplicate test names.
INSTANTIATE_TEST_SUITE_P(
    Interface, EditorNumbers,
    testing::Values(KARDO_ROW(kMsgNotifyCommandUpdate), KARDO_ROW(kMsgQueryLineText),
                    KARDO_ROW(kMsgQueryCaretPosition), KARDO_ROW(kMsgOpenFileInEditor),
                    KARDO_ROW(kMsgShowStatusText), KARDO_ROW(kMsgQueryHostVersion),
                    KARDO_ROW(kMsgQueryDocumentPath), KARDO_ROW(kDocumentPathRequest),
                    KARDO_ROW(kDocumentPathSelector), KARDO_ROW(kFrameEventsHostVersion),
                    KARDO_ROW(kCommandRefreshEvent), KARDO_ROW(kPlugInCreatedEvent), KARDO_ROW(kPlugInClosedEvent),
                    KARDO_ROW(kFrameCreatedEvent), KARDO_ROW(kFrameClosedEvent), KARDO_ROW(kFirstPlugInCode),
                    KARDO_ROW(kPropertiesRequest), KARDO_ROW(kNameTextQueryA), KARDO_ROW(kNameTextQueryW),
                    KARDO_ROW(kVersionTextQueryA), KARDO_ROW(kVersionTextQueryW), KARDO_ROW(kReservedPlugInCode),
                    KARDO_ROW(kUninstallRequest), KARDO_ROW(kBitmapQuery), KARDO_ROW(kMaskColorQuery),
                    KARDO_ROW(kInfoValueQuery), KARDO_ROW(kLastPlugInCode), KARDO_ROW(kBitmapLarge),
                    KARDO_ROW(kBitmap256Colours), KARDO_ROW(kBitmapTrueColour), KARDO_ROW(kBitmapDisabled),
                    KARDO_ROW(kBitmapOpen)),
    [](const testing::TestParamInfo<NumberRow>& info) { return std::string(info.param.name); });

#undef KARDO_ROW

// Equal sizes alone would not reveal two swapped fields of the same width, hence the offsets as
// well.
TEST(EditorBlocks, LineRequestLayout) {
    EXPECT_EQ(sizeof(LineRequest), sizeof(editor::LineRequest));
    EXPECT_EQ(offsetof(LineRequest, capacity), offsetof(editor::LineRequest, capacity));
    EXPECT_EQ(offsetof(LineRequest, flags), offsetof(editor::LineRequest, flags));
    EXPECT_EQ(offsetof(LineRequest, lineNumber), offsetof(editor::LineRequest, lineNumber));
}

TEST(EditorBlocks, OpenOptionsAsTheEditorReadsThem) {
    // Checked at compile time: a size mismatch stops the build before any test runs.
    static_assert(sizeof(LoadOptions) == sizeof(editor::LoadOptions), "seven 32-bit fields");
    const LoadOptions& o = kOpenReferencedFileOptions;
    // The documented values of fields 2 to 7; field 1 is the plug-in's own.
    EXPECT_EQ(o.flags, 66050u);
    EXPECT_EQ(o.option3, 1u);
    EXPECT_EQ(o.option4, 0u);
    EXPECT_EQ(o.option5, 1u);
    EXPECT_EQ(o.option6, 1u);
    EXPECT_EQ(o.option7, 1u);
    EXPECT_EQ(kLineRequestFlags, 2u);
}

}  // namespace

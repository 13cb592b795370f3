// The stand-in editor's own table of the editor's numbers: message numbers,
// event bits, PlugInProc codes and parameter blocks, written from the
// editor's documented values. The plug-in keeps its own copy; this one is
// never taken from it, so a wrong number in the plug-in fails a test
// instead of agreeing with itself.
//
// On a 64-bit editor, handles, wParam, lParam and results are pointer-sized;
// the numbers carried in them are 32-bit and the blocks keep 32-bit fields.
#pragma once
#include <cstdint>

namespace editor {

// Messages a plug-in sends to the editor window.
constexpr std::uint32_t kMsgNotifyCommandUpdate = 2050;  // 0x802
constexpr std::uint32_t kMsgQueryLineText = 2053;        // 0x805
constexpr std::uint32_t kMsgQueryCaretPosition = 2054;   // 0x806
constexpr std::uint32_t kMsgOpenFileInEditor = 2060;     // 0x80C
constexpr std::uint32_t kMsgShowStatusText = 2085;       // 0x825
constexpr std::uint32_t kMsgQueryHostVersion = 2088;     // 0x828
constexpr std::uint32_t kMsgQueryDocumentPath = 2106;    // 0x83A

// The document-path request: value 278 in the low half of wParam, the
// selector + 1 in the high half; selector -1 asks for the active document.
constexpr std::uint16_t kDocumentPathRequest = 278;
constexpr int kDocumentPathSelector = -1;

// From this version on the editor sends FrameCreatedEvent for its first frame.
constexpr std::uint32_t kFrameEventsHostVersion = 5000;

// Event bits of OnEvents.
constexpr std::uint32_t kCommandRefreshEvent = 0x10;
constexpr std::uint32_t kPlugInCreatedEvent = 0x400;
constexpr std::uint32_t kPlugInClosedEvent = 0x800;
constexpr std::uint32_t kFrameCreatedEvent = 0x10000;
constexpr std::uint32_t kFrameClosedEvent = 0x20000;

// Codes of PlugInProc.
constexpr std::uint32_t kFirstPlugInCode = 2304;
constexpr std::uint32_t kPropertiesRequest = 2305;
constexpr std::uint32_t kNameTextQueryA = 2306;
constexpr std::uint32_t kNameTextQueryW = 2307;
constexpr std::uint32_t kVersionTextQueryA = 2308;
constexpr std::uint32_t kVersionTextQueryW = 2309;
constexpr std::uint32_t kReservedPlugInCode = 2310;
constexpr std::uint32_t kUninstallRequest = 2311;
constexpr std::uint32_t kBitmapQuery = 2312;
constexpr std::uint32_t kMaskColorQuery = 2313;
constexpr std::uint32_t kInfoValueQuery = 2314;
constexpr std::uint32_t kLastPlugInCode = 2315;

// The bitmap flags of BitmapQuery and MaskColorQuery.
constexpr std::uint32_t kBitmapLarge = 0x1;        // 24 x 24, else 16 x 16
constexpr std::uint32_t kBitmap256Colours = 0x10;
constexpr std::uint32_t kBitmapTrueColour = 0x20;
constexpr std::uint32_t kBitmapDisabled = 0x100;
constexpr std::uint32_t kBitmapOpen = 0x200;

// QueryLineText's request block: three 32-bit fields.
struct LineRequest {
    std::uint32_t capacity;
    std::uint32_t flags;
    std::uint32_t lineNumber;
};
static_assert(sizeof(LineRequest) == 12, "three 32-bit fields");

// OpenFileInEditor's options: seven 32-bit fields.
struct LoadOptions {
    std::uint32_t field1;
    std::uint32_t field2;
    std::uint32_t field3;
    std::uint32_t field4;
    std::uint32_t field5;
    std::uint32_t field6;
    std::uint32_t field7;
};
static_assert(sizeof(LoadOptions) == 28, "seven 32-bit fields");

// The editor keeps each plug-in's settings under this key of the current
// user, in a subkey named after the DLL's file name up to its first dot.
constexpr char kPlugInSettingsKeyPrefix[] = "Software\\EmSoft\\EmEditorPlugIns\\";

}  // namespace editor

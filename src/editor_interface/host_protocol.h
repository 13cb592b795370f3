// The numbers and blocks of the editor's plug-in interface: the messages the
// plug-in sends to the editor window, the event bits of OnEvents, the codes
// of PlugInProc and the bitmap flags. Pure: no Windows header, so the core
// and the native tests include it too.
//
// The same sources serve the 32-bit and the 64-bit editor. On the 64-bit one:
// - window and module handles are pointer-sized; so are wParam, lParam and
//   every result, and addresses carried in them are used at full width;
// - numbers carried in them (capacities, bitmap flags, the info index, event
//   parameters, the host version) are read from their low 32 bits;
// - values the plug-in sends (the command id of NotifyCommandUpdate, the
//   document-path request) are zero-extended;
// - LineRequest (12 bytes), LoadOptions (28 bytes) and POINT keep their
//   32-bit fields;
// - the frame map orders handles as unsigned pointer-sized numbers.
#pragma once
#include <cstdint>

// Messages sent to the editor window.
constexpr std::uint32_t kMsgNotifyCommandUpdate = 2050;  // wParam: command id, lParam: 0
constexpr std::uint32_t kMsgQueryLineText = 2053;        // wParam: LineRequest*, lParam: buffer
constexpr std::uint32_t kMsgQueryCaretPosition = 2054;   // wParam: 0, lParam: POINT*
constexpr std::uint32_t kMsgOpenFileInEditor = 2060;     // wParam: LoadOptions*, lParam: path
constexpr std::uint32_t kMsgShowStatusText = 2085;       // wParam: 0, lParam: text
constexpr std::uint32_t kMsgQueryHostVersion = 2088;     // result: version number
constexpr std::uint32_t kMsgQueryDocumentPath = 2106;    // wParam: request | (selector + 1) << 16

// QueryDocumentPath's request value and selector for the active document's path.
constexpr std::uint16_t kDocumentPathRequest = 278;
constexpr int kDocumentPathSelector = -1;

// Hosts below this version make no FrameCreatedEvent for their first frame.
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

// Bits of the flags that BitmapQuery and MaskColorQuery carry in wParam and
// that the bitmap choice looks at; the rest are ignored.
constexpr std::uint32_t kBitmapLarge = 0x1;        // 24 x 24; clear: 16 x 16
constexpr std::uint32_t kBitmap256Colours = 0x10;
constexpr std::uint32_t kBitmapTrueColour = 0x20;  // wins over kBitmap256Colours
constexpr std::uint32_t kBitmapDisabled = 0x100;   // only with a colour bit
constexpr std::uint32_t kBitmapOpen = 0x200;       // only with a colour bit; kBitmapDisabled wins

// Parameter block of QueryLineText.
struct LineRequest {
    std::uint32_t capacity;
    std::uint32_t flags;
    std::uint32_t lineNumber;
};
static_assert(sizeof(LineRequest) == 12, "the editor reads three 32-bit fields");
constexpr std::uint32_t kLineRequestFlags = 2;

// Parameter block of OpenFileInEditor.
struct LoadOptions {
    std::uint32_t size;  // the block's own size in bytes
    std::uint32_t flags;
    std::uint32_t option3;
    std::uint32_t option4;
    std::uint32_t option5;
    std::uint32_t option6;
    std::uint32_t option7;
};
static_assert(sizeof(LoadOptions) == 28, "the editor reads seven 32-bit fields");
constexpr LoadOptions kOpenReferencedFileOptions = {sizeof(LoadOptions), 0x10202, 1, 0, 1, 1, 1};

/*
 * Answers the host's query codes in two groups: direct ones need no frame, the others arrive with
 * a window. Text answers load a string resource into a local array and copy it, bounded, to the
 * caller's buffer. Property and uninstall requests instead interact with the user before
 * returning.
 */
#include "plugin_queries.h"

#include <algorithm>
#include <limits>

#include "core/bitmap_choice.h"
#include "editor_interface/host_protocol.h"
#include "resources/resource.h"
#include "settings/properties_dialog.h"
#include "settings/settings_store.h"
#include "win32/module_instance.h"

namespace {

// The capacity comes from the editor as a WPARAM; lstrcpyn takes an int.
int CapacityArgument(std::uint32_t capacity) {
    // Without this limit a capacity of 0xFFFFFFFF would turn into -1 as an int; it becomes
    // 2147483647.
    constexpr std::uint32_t kLargest = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    return static_cast<int>(std::min(capacity, kLargest));
}

}  // namespace

// Must list the same codes as AnswerDirectPlugInQuery: one accepted here but lacking a case there
// would be answered with 0.
bool IsDirectPlugInQuery(std::uint32_t code) {
    switch (code) {
        case kNameTextQueryA:
        case kNameTextQueryW:
        case kVersionTextQueryA:
        case kVersionTextQueryW:
        case kBitmapQuery:
        case kMaskColorQuery:
        case kInfoValueQuery:
            return true;
        default:
            return false;
    }
}

LRESULT AnswerDirectPlugInQuery(std::uint32_t code, WPARAM wParam, LPARAM lParam) {
    // Meaningful as a buffer size for the four text queries alone; the other three pass wParam on
    // as their argument.
    const std::uint32_t capacity = static_cast<std::uint32_t>(wParam);
    switch (code) {
        case kNameTextQueryA:
            return LoadTextA(reinterpret_cast<char*>(lParam), capacity, IDS_MENU_TEXT);
        case kNameTextQueryW:
            return LoadTextW(reinterpret_cast<wchar_t*>(lParam), capacity, IDS_MENU_TEXT);
        case kVersionTextQueryA:
            return LoadTextA(reinterpret_cast<char*>(lParam), capacity, IDS_VERSION_TEXT);
        case kVersionTextQueryW:
            return LoadTextW(reinterpret_cast<wchar_t*>(lParam), capacity, IDS_VERSION_TEXT);
        case kBitmapQuery:
            return static_cast<LRESULT>(ChooseBitmap(static_cast<std::uint32_t>(wParam)));
        case kMaskColorQuery:
            return static_cast<LRESULT>(ChooseMaskColour(static_cast<std::uint32_t>(wParam)));
        case kInfoValueQuery:
            return static_cast<LRESULT>(InfoValue(static_cast<std::uint32_t>(wParam)));
        default:
            return 0;
    }
}

// The result ignores capacity: a 10-byte text with capacity 4 writes 3 bytes and a terminator, yet
// returns 11. A null buffer therefore just measures. A string that cannot be loaded gives n = 0,
// so the zero-filled array is copied as empty text and 1 is returned.
LRESULT LoadTextA(char* buffer, std::uint32_t capacity, UINT id) {
    char sz[kResourceTextCapacity] = {};
    const int n = LoadStringA(GetInstanceHandle(), id, sz, kResourceTextCapacity);
    if (buffer) lstrcpynA(buffer, sz, CapacityArgument(capacity));
    return n + 1;
}

LRESULT LoadTextW(wchar_t* buffer, std::uint32_t capacity, UINT id) {
    wchar_t sz[kResourceTextCapacity] = {};
    // The size is in characters, so sizeof sz, twice as large, would overstate the room.
    const int n = LoadStringW(GetInstanceHandle(), id, sz, kResourceTextCapacity);
    if (buffer) lstrcpynW(buffer, sz, CapacityArgument(capacity));
    return n + 1;
}

BOOL Uninstall(HWND window) {
    char sz[kResourceTextCapacity] = {};
    char szAppName[kResourceTextCapacity] = {};
    LoadStringA(GetInstanceHandle(), IDS_UNINSTALL_CONFIRM, sz, kResourceTextCapacity);
    LoadStringA(GetInstanceHandle(), IDS_MENU_TEXT, szAppName, kResourceTextCapacity);
    // A box that cannot be shown answers 0, which counts as No.
    if (MessageBoxA(window, sz, szAppName, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return FALSE;
    // The outcome is not passed on, so TRUE means the user agreed, even if no key existed.
    DeleteSettingsKey();
    return TRUE;
}

LRESULT AnswerFramePlugInQuery(HWND window, std::uint32_t code) {
    switch (code) {
        case kFirstPlugInCode:
        case kReservedPlugInCode:
            return TRUE;
        case kPropertiesRequest:
            return ShowPropertiesDialog(window);
        case kUninstallRequest:
            return Uninstall(window);
        default:
            return FALSE;
    }
}

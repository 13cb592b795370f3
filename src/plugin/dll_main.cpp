#include <windows.h>

#include "win32/module_instance.h"

// Only the instance handle: no registry or file work under the loader lock,
// which is why frames load their settings on the host's events instead.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) SetInstanceHandle(instance);
    return TRUE;
}

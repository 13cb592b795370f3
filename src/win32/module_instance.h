// The plug-in module's instance handle: the settings key is named after the
// module's file, and the dialog template and the texts are its resources.
// DllMain stores it at attach; until then it is null.
#pragma once
#include <windows.h>

HINSTANCE GetInstanceHandle();
void SetInstanceHandle(HINSTANCE instance);

// The plug-in module's instance handle: the settings key is named after the
// module's file, and the dialog template is one of its resources. Defined
// with the plug-in's module record, which stores it at attach.
#pragma once
#include <windows.h>

HINSTANCE GetInstanceHandle();

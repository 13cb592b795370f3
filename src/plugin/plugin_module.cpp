#include "plugin_module.h"

PlugInModule g_plugInModule;

PlugInModule::PlugInModule() : instanceHandle(nullptr), registryLock(), frameMap(nullptr), commandId(0) {
    InitializeCriticalSection(&registryLock);
}

PlugInModule::~PlugInModule() { DeleteCriticalSection(&registryLock); }

HINSTANCE GetInstanceHandle() { return g_plugInModule.instanceHandle; }

std::uint16_t GetCommandId() { return g_plugInModule.commandId; }

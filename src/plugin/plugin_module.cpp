/*
 * Defines the global record, whose lock exists exactly as long as the record itself.
 */
#include "plugin_module.h"

PlugInModule g_plugInModule;

PlugInModule::PlugInModule() : registryLock(), frameMap(nullptr), commandId(0) {
    InitializeCriticalSection(&registryLock);
}

PlugInModule::~PlugInModule() { DeleteCriticalSection(&registryLock); }

std::uint16_t GetCommandId() { return g_plugInModule.commandId; }

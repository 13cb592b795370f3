/*
 * Keeps the module handle in one file-local variable behind a getter and setter.
 */
#include "module_instance.h"

namespace {

HINSTANCE g_instanceHandle = nullptr;

}  // namespace

HINSTANCE GetInstanceHandle() { return g_instanceHandle; }

void SetInstanceHandle(HINSTANCE instance) { g_instanceHandle = instance; }

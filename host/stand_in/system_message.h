// The system's text for an error code, for the stand-in editor's messages.
#pragma once
#include <windows.h>

#include <string>

namespace standin {

// In English where the system has it, so that a message reads the same in
// every prefix; without a line end or a full stop, so that it can end a
// sentence of ours.
std::wstring SystemMessage(DWORD error);

}  // namespace standin

// The system's text for an error code, for the messages of the programs
// (the stand-in editor's, kardo-check's).
#pragma once
#include <windows.h>

#include <string>

// In English where the system has it, so that a message reads the same in
// every prefix; without a line end or a full stop, so that it can end a
// sentence of ours. Empty when the system has no text for the code.
std::wstring SystemErrorText(DWORD error);

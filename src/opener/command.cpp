#include "../plugin/my_frame.h"

// Placeholder until the command lands.
void CMyFrame::ExecuteCommand(HWND /*window*/) {}

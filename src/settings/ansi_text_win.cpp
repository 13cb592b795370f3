/*
 * Asks Windows whether a byte starts a two-byte ANSI character.
 */
#include <windows.h>

#include "ansi_text_win.h"

bool IsAnsiLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

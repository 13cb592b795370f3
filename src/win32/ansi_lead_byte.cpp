/*
 * Wraps the Windows test for bytes that begin a double-byte character.
 */
#include <windows.h>

#include "ansi_lead_byte.h"

bool IsAnsiLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

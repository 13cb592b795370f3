// The folder of the active document, cut from its full path. Pure: the
// lead-byte test is passed in.
#pragma once
#include "ansi_text.h"

// Cuts path, in place, at its last '\' behind the first byte, walking by
// characters so that a trail byte 0x5C (as in ソ, 0x83 0x5C) is not taken
// for a separator. The separator of a drive root stays ("C:\PROG.CBL" gives
// "C:\"), since "C:" would mean drive C's current directory. A path without
// such a separator stays whole.
void CutToDocumentFolder(char* path, LeadByteTest isLeadByte);

// The system's own lead-byte test, for the ANSI code page in force.
#pragma once

bool IsAnsiLeadByte(unsigned char byte);

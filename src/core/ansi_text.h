// Walking ANSI text by characters, not bytes. Pure: the lead-byte test is
// passed in, so the DLL can use the system's code page and the native build
// the fixed Shift-JIS ranges.
#pragma once

using LeadByteTest = bool (*)(unsigned char byte);

// Lead bytes of code page 932 (Shift-JIS): 0x81-0x9F and 0xE0-0xFC.
bool IsShiftJisLeadByte(unsigned char byte);

// The first character ch in text, skipping the trail byte of every
// double-byte character; nullptr when there is none. A lead byte right
// before the terminator stands alone.
const char* FindCharacter(const char* text, char ch, LeadByteTest isLeadByte);

// The last character ch in text at index 1 or behind, by the same walk;
// nullptr when there is none.
char* FindLastCharacterAfterFirst(char* text, char ch, LeadByteTest isLeadByte);

/*
 * Both searches take their steps from NextCharacter, so text must begin at a character boundary;
 * begun on a trail byte, the walk could pair the wrong bytes.
 */
#include "ansi_text.h"

bool IsShiftJisLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

namespace {

// Index of the character behind the one at i.
unsigned NextCharacter(const char* text, unsigned i, LeadByteTest isLeadByte) {
    // Without the terminator test, 0x83 0x00 would step by two and the loops would read past the
    // end.
    if (isLeadByte(static_cast<unsigned char>(text[i])) && text[i + 1] != '\0') return i + 2;
    return i + 1;
}

}  // namespace

const char* FindCharacter(const char* text, char ch, LeadByteTest isLeadByte) {
    for (unsigned i = 0; text[i] != '\0'; i = NextCharacter(text, i, isLeadByte)) {
        if (text[i] == ch) return text + i;
    }
    return nullptr;
}

char* FindLastCharacterAfterFirst(char* text, char ch, LeadByteTest isLeadByte) {
    char* last = nullptr;
    for (unsigned i = 0; text[i] != '\0'; i = NextCharacter(text, i, isLeadByte)) {
        if (i >= 1 && text[i] == ch) last = text + i;
    }
    return last;
}

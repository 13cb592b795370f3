// The candidate path of one search step. Pure.
#pragma once
#include <cstdint>

constexpr std::uint32_t kCandidateCapacity = 128;  // F_Name: at most 127 bytes

// Whether the name is a path with a drive letter ("C:\..."): its second
// byte is ':' and its third '\'.
bool IsDrivePath(const char* name);

// Builds the candidate into a kCandidateCapacity buffer: the name and the
// extension when the name has a drive letter, else directory, "\", name and
// extension. The separator is added even when the directory ends in one.
// A longer candidate is cut to kCandidateCapacity - 1 bytes.
void BuildCandidate(char* candidate, const char* directory, const char* name, const char* extension);

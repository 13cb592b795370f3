// A file's identity from an open handle: one rule for a path and for the
// handle a read reads from, so that both name a file alike.
#pragma once

#include <windows.h>

#include <string>

#include "check/io/file_identity.h"

namespace kardo_check {

// Windows 8 and later answer with the file's id (FileIdInfo) in one call;
// Windows 7 refuses the class, and GetFileInformationByHandle answers (it
// asks the volume apart, which is the slow part under Wine). One run uses
// one of the two for every file. False with the system's reason when the
// system tells neither form.
bool IdentifyHandle(HANDLE file, FileIdentity& identity, std::string& reason);

// Each form alone: false where the system refuses FileIdInfo.
bool IdentifyById(HANDLE file, FileIdentity& identity);
FileIdentity IdentityOfInformation(const BY_HANDLE_FILE_INFORMATION& information);

}  // namespace kardo_check

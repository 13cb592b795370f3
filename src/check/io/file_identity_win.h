// A file's identity from an open handle: one rule for a path and for the
// handle a read reads from, so that both name a file alike.
#pragma once

#include <windows.h>

#include <string>

#include "check/io/file_identity.h"

namespace kardo_check {

// False with the system's reason when the system tells neither form.
bool IdentifyHandle(HANDLE file, FileIdentity& identity, std::string& reason);

}  // namespace kardo_check

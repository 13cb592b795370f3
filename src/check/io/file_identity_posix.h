// A file's identity from what stat or fstat told of it: one rule for a
// path and for an open file.
#pragma once

#include <sys/stat.h>

#include "check/io/file_identity.h"

namespace kardo_check {

FileIdentity IdentityOfStatus(const struct stat& status);

}  // namespace kardo_check

#include "check/io/system_reason.h"

#include <cerrno>
#include <system_error>

namespace kardo_check {

// Through the error category, which is safe on the checking threads where
// strerror is not.
std::string LastSystemReason() { return std::generic_category().message(errno); }

}  // namespace kardo_check

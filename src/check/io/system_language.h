// The language the user's system speaks to them in: Windows' user interface
// language, or Linux' locale variables.
#pragma once

#include "check/text/language.h"

namespace kardo_check {

Language SystemLanguage();

}  // namespace kardo_check

#include "check/io/system_language.h"

#include <cstdlib>

namespace kardo_check {
namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

// LANGUAGE is gettext's list of catalogs to try; there are no catalogs
// here, so only the locale itself counts.
Language SystemLanguage() { return LanguageOfLocale(Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")); }

}  // namespace kardo_check

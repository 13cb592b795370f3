#include "check/io/system_language.h"

#include <windows.h>

namespace kardo_check {

// The user interface language, as Explorer's own texts follow it; not the
// code page, which a Japanese file set-up can want on an English Windows.
Language SystemLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::kJapanese : Language::kEnglish;
}

}  // namespace kardo_check

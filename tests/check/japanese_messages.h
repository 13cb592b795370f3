// The messages in Japanese for the scope of one test, English again at its
// end: every other test of the process expects English, the language a run
// starts in.
#pragma once

#include "check/text/language.h"

namespace kardo_check_test {

class JapaneseMessages {
public:
    JapaneseMessages() { kardo_check::SetMessageLanguage(kardo_check::Language::kJapanese); }
    ~JapaneseMessages() { kardo_check::SetMessageLanguage(kardo_check::Language::kEnglish); }
    JapaneseMessages(const JapaneseMessages&) = delete;
    JapaneseMessages& operator=(const JapaneseMessages&) = delete;
};

}  // namespace kardo_check_test

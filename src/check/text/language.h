// The language of kardo-check's messages: Japanese or English, chosen once
// at the start of a run (the system's, or --lang), before any thread starts.
// The machine-read forms (ids, keys, TSV, JSON, SARIF's structure) do not
// change with it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kardo_check {

enum class Language { kEnglish, kJapanese };

void SetMessageLanguage(Language language);
Language MessageLanguage();

// One message in both languages, side by side where it is said.
struct Phrase {
    std::string_view english;
    std::string_view japanese;
};

// The phrase in the run's language.
std::string_view Say(const Phrase& phrase);

// The phrase in the run's language with {1}, {2}, ... replaced by values,
// so that each language puts them where its word order wants them.
std::string Fill(const Phrase& phrase, std::initializer_list<std::string_view> values);
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

// The same in a language the caller names: a form that stays the same in
// both languages (JSON) takes English whatever the run's.
std::string_view Say(const Phrase& phrase, Language language);
std::string Fill(const Phrase& phrase, Language language, std::initializer_list<std::string_view> values);

// "ja" or "en", as --lang takes them.
bool ParseLanguageName(std::string_view name, Language& language);

// Linux' rule: the first non-empty of LC_ALL, LC_MESSAGES and LANG names
// the locale; one that starts "ja" gives Japanese, any other English.
Language LanguageOfLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);

}  // namespace kardo_check

/*
 * Picks one of a phrase's two texts and puts values into it. The calls without a Language read one
 * process-wide setting, which starts as English; those with a Language leave it alone. Parsing a
 * name and reading a locale only yield a choice, which takes effect once SetMessageLanguage is
 * given it.
 */
#include "check/text/language.h"

namespace kardo_check {
namespace {

// Written once by the main thread before the workers start, read by all.
Language gLanguage = Language::kEnglish;

constexpr char kPlaceholderOpen = '{';
constexpr char kPlaceholderClose = '}';

}  // namespace

void SetMessageLanguage(Language language) { gLanguage = language; }

Language MessageLanguage() { return gLanguage; }

std::string_view Say(const Phrase& phrase) { return Say(phrase, gLanguage); }

std::string_view Say(const Phrase& phrase, Language language) {
    return language == Language::kJapanese ? phrase.japanese : phrase.english;
}

// One pass over the pattern: a value put in is not searched again, so a value holding "{1}" comes
// out as it is. "{2}: {1}" with a and b gives "b: a".
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // {N} with N from 1 to 9 names a value; any other brace is text.
        if (pattern[i] == kPlaceholderOpen && i + 2 < pattern.size() && pattern[i + 2] == kPlaceholderClose &&
            pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A number beyond the values stays as text: "{3}" with two values prints "{3}".
            if (index < values.size()) {
                out += *(values.begin() + index);
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string Fill(const Phrase& phrase, std::initializer_list<std::string_view> values) {
    return FillIn(Say(phrase), values);
}

std::string Fill(const Phrase& phrase, Language language, std::initializer_list<std::string_view> values) {
    return FillIn(Say(phrase, language), values);
}

bool ParseLanguageName(std::string_view name, Language& language) {
    if (name == "ja") {
        language = Language::kJapanese;
        return true;
    }
    if (name == "en") {
        language = Language::kEnglish;
        return true;
    }
    return false;
}

Language LanguageOfLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang) {
    std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    // substr accepts a locale shorter than two characters, so with all three empty the answer is
    // English.
    return locale.substr(0, 2) == "ja" ? Language::kJapanese : Language::kEnglish;
}

}  // namespace kardo_check

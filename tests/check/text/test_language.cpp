// The messages' language: the locale rule, and placeholders that each
// language puts where its word order wants them.
#include <gtest/gtest.h>

#include <string>

#include "check/text/language.h"

using namespace kardo_check;

namespace {

struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
};

TEST(LanguageOfLocale, FirstNonEmptyVariableDecides) {
    const LocaleCase cases[] = {
        {"", "", "ja_JP.UTF-8", Language::kJapanese},
        {"", "", "ja", Language::kJapanese},
        {"", "", "C.UTF-8", Language::kEnglish},
        {"", "", "", Language::kEnglish},
        {"C", "", "ja_JP.UTF-8", Language::kEnglish},           // LC_ALL above LANG
        {"", "en_US.UTF-8", "ja_JP.UTF-8", Language::kEnglish},  // LC_MESSAGES above LANG
        {"", "ja_JP.eucJP", "C", Language::kJapanese},
        {"ja_JP.SJIS", "C", "C", Language::kJapanese},
        {"jv_ID", "", "", Language::kEnglish},  // Javanese is not Japanese
    };
    for (const LocaleCase& c : cases) {
        EXPECT_EQ(LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << "LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang;
    }
}

TEST(FillIn, PutsValuesWhereThePatternNamesThem) {
    EXPECT_EQ(FillIn("{1} in {2}", {"A", "B"}), "A in B");
    EXPECT_EQ(FillIn("{2} の {1}", {"A", "B"}), "B の A");
    // A value is not read again for braces.
    EXPECT_EQ(FillIn("'{1}'", {"{1}{2}"}), "'{1}{2}'");
    // Braces that name no value stay as written.
    EXPECT_EQ(FillIn("{0} {3} {x} {1", {"A", "B"}), "{0} {3} {x} {1");
    EXPECT_EQ(FillIn("{1}{1}", {"A"}), "AA");
}

TEST(Say, FollowsTheChosenLanguage) {
    const Phrase phrase{"found", "見つかりました"};
    SetMessageLanguage(Language::kJapanese);
    EXPECT_EQ(Say(phrase), "見つかりました");
    EXPECT_EQ(Fill({"{1} found", "{1} が見つかりました"}, {"X"}), "X が見つかりました");
    SetMessageLanguage(Language::kEnglish);
    EXPECT_EQ(Say(phrase), "found");
}

TEST(ParseLanguageName, TakesJaAndEnOnly) {
    Language language = Language::kEnglish;
    EXPECT_TRUE(ParseLanguageName("ja", language));
    EXPECT_EQ(language, Language::kJapanese);
    EXPECT_TRUE(ParseLanguageName("en", language));
    EXPECT_EQ(language, Language::kEnglish);
    for (const char* bad : {"", "JA", "jp", "ja_JP", "english"}) EXPECT_FALSE(ParseLanguageName(bad, language)) << bad;
}

}  // namespace

// The rules that differ between the languages: locale names, the stored
// setting's numbers, plural forms, and the pseudo-language.
#include <gtest/gtest.h>

#include "engine/core/Utf8.h"
#include "game/core/Language.h"

using namespace gumbrawl;

namespace {

// The first variable that is set and not empty decides alone, in the order LC_ALL, LC_MESSAGES,
// LANG. Its answer is final even if no shipped language matches: C in LC_ALL gives English
// although LANG asks for German. Letter case and the kind of separator after the code do not
// matter, but the code must stand whole, so "deutsch" is not taken for "de".
TEST(Languages, TheLocaleVariablesChooseInPosixOrder) {
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "de_AT.UTF-8", Language::German},
        {nullptr, nullptr, "ru_RU.utf8", Language::Russian},
        {nullptr, nullptr, "es-MX", Language::Spanish},  // a browser's form
        {nullptr, nullptr, "EN_gb", Language::English},
        {nullptr, "es_ES.UTF-8", "de_DE.UTF-8", Language::Spanish},
        {"ru_RU.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", Language::Russian},
        {"", "", "de_DE.UTF-8", Language::German},             // empty ones do not count
        {"C", nullptr, "de_DE.UTF-8", Language::English},      // C decides: English
        {nullptr, nullptr, "fr_FR.UTF-8", Language::English},  // not shipped
        {nullptr, nullptr, "POSIX", Language::English},
        {nullptr, nullptr, "qps", Language::English},  // the pseudo-language is asked for, never inherited
        {nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, "deutsch", Language::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    EXPECT_EQ(LanguageFromCode("qps"), Language::Pseudo);
    EXPECT_EQ(LanguageFromCode(""), std::nullopt);
}

TEST(Languages, TheStoredSettingKeepsItsNumbersAndFollowsTheSystemOtherwise) {
    EXPECT_EQ(LanguageFromSetting(0), std::nullopt);
    EXPECT_EQ(LanguageFromSetting(-3), std::nullopt);
    EXPECT_EQ(LanguageFromSetting(99), std::nullopt) << "a newer game's language: follow the system";
    EXPECT_EQ(LanguageSettingValue(std::nullopt), 0);
    // The numbers are written to players' settings files: they never change.
    EXPECT_EQ(LanguageSettingValue(Language::English), 1);
    EXPECT_EQ(LanguageSettingValue(Language::Spanish), 2);
    EXPECT_EQ(LanguageSettingValue(Language::German), 3);
    EXPECT_EQ(LanguageSettingValue(Language::Russian), 4);
    // Runs over the whole shipped list, so a language added there whose number does not read back
    // fails here. Its fixed number still needs a line of its own above.
    for (Language l : kShippedLanguages) EXPECT_EQ(LanguageFromSetting(LanguageSettingValue(l)), l);
}

TEST(Languages, RussianCountsTakeThreeFormsTheOthersTwo) {
    // one, few, many
    const std::pair<long long, int> russian[] = {{0, 2},   {1, 0},   {2, 1},    {4, 1},  {5, 2},  {11, 2},  {12, 2},
                                                 {14, 2},  {15, 2},  {21, 0},   {22, 1}, {25, 2}, {101, 0}, {111, 2},
                                                 {112, 2}, {122, 1}, {1001, 0}, {-1, 0}, {-3, 1}};
    // The last two digits decide first: 11 to 14 take form 2, so 111 gives 2 although 101 gives 0.
    // Otherwise the last digit decides: 1 gives 0, 2 to 4 give 1, the rest 2. The sign is ignored,
    // so -3 counts as 3.
    for (const auto& [n, form] : russian) EXPECT_EQ(PluralFormOf(Language::Russian, n), form) << n;
    for (Language l : {Language::English, Language::Spanish, Language::German, Language::Pseudo}) {
        EXPECT_EQ(PluralFormCount(l), 2);
        EXPECT_EQ(PluralFormOf(l, 1), 0);
        for (long long n : {0, 2, 5, 11, 21, 101}) EXPECT_EQ(PluralFormOf(l, n), 1) << n;
    }
    EXPECT_EQ(PluralFormCount(Language::Russian), 3);
}

TEST(Languages, ThePseudoLanguageAccentsPadsAndBracketsButKeepsPlaceholders) {
    for (const char* english : {"PLAY", "Tap your face to change it", "LEVEL {0}", "OK", "A", "{0} of {1}"}) {
        const std::string p = Pseudolocalise(english);
        // Lengths are counted in code points, because an accented letter takes more than one byte
        // in UTF-8 and would make the text seem longer than it is shown. The two brackets are
        // taken off below: "OK" has 2, so at least 3 must stand between them.
        const size_t length = engine::DecodeUtf8(english).size(), shown = engine::DecodeUtf8(p).size();
        EXPECT_EQ(p.front(), '[') << p;
        EXPECT_EQ(p.back(), ']') << p;
        EXPECT_GE(double(shown - 2), 1.4 * double(length)) << p << ": 40 % longer inside its brackets";
    }
    // substr counts bytes: the bracket, P and L take one each and Á two, which makes 5. The
    // Cyrillic check below cuts at 9 for the same reason: one bracket and four letters of two
    // bytes.
    EXPECT_EQ(Pseudolocalise("PLAY").substr(0, 5), "[PLÁ") << "letters accented";
    EXPECT_NE(Pseudolocalise("LEVEL {0}").find("{0}"), std::string::npos);
    EXPECT_NE(Pseudolocalise("{0} of {1}").find("{1}"), std::string::npos);
    EXPECT_EQ(Pseudolocalise(""), "");
    EXPECT_EQ(Pseudolocalise("ЗВУК").substr(0, 9), "[ЗВУК") << "other scripts pass through whole";
}

}  // namespace

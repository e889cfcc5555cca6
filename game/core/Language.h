#pragma once
// The languages the game ships in, and the rules that differ between them:
// which plural form a count takes, how a locale name ("de_AT.UTF-8", "ru-RU")
// or a language code ("es") names one, and how the stored setting numbers
// them. "qps" is the pseudo-language: English with every letter accented,
// 40 % longer and in brackets, so a text that bypasses the table or is cut
// off stands out on screen.
#include <optional>
#include <string>
#include <string_view>

namespace gumbrawl {

enum class Language { English, Spanish, German, Russian, Pseudo };

// The shipped languages in the settings screen's order (the pseudo-language
// is chosen only with --lang qps).
inline constexpr Language kShippedLanguages[] = {Language::English, Language::Spanish, Language::German,
                                                 Language::Russian};

// "en", "es", "de", "ru", "qps".
const char* LanguageCode(Language language);
// The language's own name as the language control shows it ("DEUTSCH").
const char* LanguageNativeName(Language language);
// A language code or locale name: its language part, any case ("de", "de_AT.UTF-8",
// "ru-RU", "qps"); nullopt for anything else.
std::optional<Language> LanguageFromCode(std::string_view code);
// The system's language from the locale variables, in POSIX order (LC_ALL,
// then LC_MESSAGES, then LANG; an empty one does not count). "C", "POSIX", an
// unknown language or none at all: English.
Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
Language SystemLanguage();  // the same from this process's environment

// The value of the "Language" key of the settings store: 0 (or missing, or
// an unknown number) follows the system, 1 English, 2 Spanish, 3 German, 4 Russian.
inline constexpr const char* kLanguageSettingKey = "Language";
int LanguageSettingValue(std::optional<Language> language);
std::optional<Language> LanguageFromSetting(int value);

// How many plural forms the language has, and which one a count takes
// (gettext's rules: English, Spanish and German one/other; Russian
// one (1, 21, 101...), few (2-4, 22-24...), many (0, 5-20, 25-30, 11-14...)).
int PluralFormCount(Language language);
int PluralFormOf(Language language, long long n);

// The pseudo-language's form of an English text: letters accented, padded
// to at least 140 % of its length, in brackets; placeholders ("{0}") and
// line breaks stay as they are. An empty text stays empty.
std::string Pseudolocalise(std::string_view english);

}  // namespace gumbrawl

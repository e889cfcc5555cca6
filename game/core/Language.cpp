/*
 * One static table ties each language to its code, its own name and its stored number, and the
 * lookups scan it by whichever column they are given. Codes and stored numbers that match no row
 * come back as nullopt, so the caller picks the fallback; the locale path picks English. The
 * plural rules and the pseudo text depend on their arguments alone.
 */
#include "game/core/Language.h"

#include <cctype>
#include <cstdlib>

namespace gumbrawl {

namespace {

struct LanguageInfo {
    Language language;
    const char* code;
    const char* nativeName;
    int setting;
};

// English has to stay the first row, because InfoOf falls back to it. Pseudo carries 0, the number
// that also means no choice, so storing it reads back as nullopt.
constexpr LanguageInfo kLanguages[] = {
    {Language::English, "en", "ENGLISH", 1},      {Language::Spanish, "es", "ESPAÑOL", 2},
    {Language::German, "de", "DEUTSCH", 3},       {Language::Russian, "ru", "РУССКИЙ", 4},
    {Language::Pseudo, "qps", "[ÞŠÉÚÐÓ ~~~]", 0},
};

const LanguageInfo& InfoOf(Language language) {
    for (const auto& info : kLanguages)
        if (info.language == language) return info;
    return kLanguages[0];
}

// The accented form of an ASCII letter (UTF-8), or none.
const char* Accented(char c) {
    switch (c) {
        case 'a': return "á";
        case 'c': return "ç";
        case 'e': return "é";
        case 'i': return "í";
        case 'n': return "ñ";
        case 'o': return "ó";
        case 's': return "š";
        case 'u': return "ú";
        case 'y': return "ý";
        case 'z': return "ž";
        case 'A': return "Á";
        case 'C': return "Ç";
        case 'E': return "É";
        case 'I': return "Í";
        case 'N': return "Ñ";
        case 'O': return "Ó";
        case 'S': return "Š";
        case 'U': return "Ú";
        case 'Y': return "Ý";
        case 'Z': return "Ž";
        default: return nullptr;
    }
}

}  // namespace

const char* LanguageCode(Language language) { return InfoOf(language).code; }
const char* LanguageNativeName(Language language) { return InfoOf(language).nativeName; }

std::optional<Language> LanguageFromCode(std::string_view code) {
    // The language part ends at the territory, codeset or modifier.
    const size_t end = code.find_first_of("_-.@");
    // Without a separator `end` is npos and substr takes the whole code.
    std::string part(code.substr(0, end));
    // The cast keeps tolower defined for bytes above 127, which can be negative as plain char.
    for (char& c : part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& info : kLanguages)
        if (part == info.code) return info.language;
    return std::nullopt;
}

Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (!value || !*value) continue;
        // The first variable set decides, even when it names no language we ship.
        const auto language = LanguageFromCode(value);
        // A "qps" locale becomes English here, so the environment cannot switch the
        // pseudo-language on.
        return language && *language != Language::Pseudo ? *language : Language::English;
    }
    return Language::English;
}

Language SystemLanguage() {
    return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

int LanguageSettingValue(std::optional<Language> language) { return language ? InfoOf(*language).setting : 0; }

std::optional<Language> LanguageFromSetting(int value) {
    // Zero has to leave before the scan, where it would match the Pseudo row.
    if (value <= 0) return std::nullopt;
    for (const auto& info : kLanguages)
        if (info.setting == value) return info.language;
    return std::nullopt;
}

int PluralFormCount(Language language) { return language == Language::Russian ? 3 : 2; }

int PluralFormOf(Language language, long long n) {
    const long long a = n < 0 ? -n : n;
    if (language == Language::Russian) {
        // 21 and 101 take form 0; 11 is excluded and falls through to form 2.
        if (a % 10 == 1 && a % 100 != 11) return 0;
        // 22 gives form 1, but 12 and 112 leave a remainder of 12 by 100, inside the excluded 10
        // to 19, and take form 2.
        if (a % 10 >= 2 && a % 10 <= 4 && (a % 100 < 10 || a % 100 >= 20)) return 1;
        return 2;
    }
    return a == 1 ? 0 : 1;
}

std::string Pseudolocalise(std::string_view english) {
    if (english.empty()) return {};
    std::string out = "[";
    size_t letters = 0;
    for (size_t i = 0; i < english.size(); ++i) {
        const char c = english[i];
        // A '{' with no closing brace falls through and is copied like any other character. A
        // whole placeholder counts as one letter towards the padding.
        if (c == '{') {  // a placeholder goes through untouched
            const size_t close = english.find('}', i);
            if (close != std::string_view::npos) {
                out.append(english.substr(i, close - i + 1));
                i = close;
                ++letters;
                continue;
            }
        }
        if (const char* accented = Accented(c)) out += accented;
        else out += c;
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++letters;  // count code points, not bytes
    }
    // 40 % more, rounded up, as a tail the eye reads as padding.
    const size_t pad = (letters * 4 + 9) / 10;
    // "PLAY" has 4 letters, so pad is (16 + 9) / 10 = 2 and the result is "[PLÁÝ ~·]".
    out += ' ';
    for (size_t i = 0; i < pad; ++i) out += (i % 2 == 0) ? "~" : "·";
    out += ']';
    return out;
}

}  // namespace gumbrawl

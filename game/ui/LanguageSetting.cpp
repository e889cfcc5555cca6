/*
 * Picks the language from the command line, the settings store or the system, and steps through
 * the shipped languages. Only Set writes to the store; a command-line choice is returned without
 * being kept.
 */
#include "game/ui/LanguageSetting.h"

#include <iterator>

#include "engine/platform/SettingsStore.h"
#include "game/core/Texts.h"

namespace gumbrawl::language_setting {

std::optional<Language> Stored() {
    return LanguageFromSetting(engine::SettingsStore::Default().GetInt(kLanguageSettingKey, 0));
}

Language Choose(std::optional<Language> commandLine) {
    if (commandLine) return *commandLine;
    if (const auto stored = Stored()) return *stored;
    return SystemLanguage();
}

void Set(Language language) {
    engine::SettingsStore::Default().SetInt(kLanguageSettingKey, LanguageSettingValue(language));
    texts::Use(language);
}

Language Next(Language language) {
    const auto* begin = std::begin(kShippedLanguages);
    const auto* end = std::end(kShippedLanguages);
    // With a list A, B, C, C wraps round to A; a language outside the list falls through to
    // English.
    for (const auto* it = begin; it != end; ++it)
        if (*it == language) return std::next(it) == end ? *begin : *std::next(it);
    return Language::English;
}

}  // namespace gumbrawl::language_setting

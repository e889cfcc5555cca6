#pragma once
// The player's choice of language, kept in the settings store beside sound
// and vibration ("Language", an integer: 0 or missing follows the system's
// locale). At start the command line's --lang wins for that run, then the
// stored choice, then the system's language.
#include <optional>

#include "game/core/Language.h"

namespace gumbrawl::language_setting {

// The language to start in.
Language Choose(std::optional<Language> commandLine);
// The stored choice (none: follow the system).
std::optional<Language> Stored();
// Shows the texts in `language` from now on and stores it as the player's choice.
void Set(Language language);
// The next shipped language after `language` (the settings screen's control
// steps through them; from the pseudo-language it goes back to English).
Language Next(Language language);

}  // namespace gumbrawl::language_setting

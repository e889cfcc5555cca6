#pragma once
// The player-visible texts in the chosen language. Every text the player
// sees is looked up here by its English original (a few by a stable id such
// as "{0} MIN"); the tables are the .po catalogues in the assets' text/
// folder, English included, so a text missing from the English table is
// noticed too. A text the chosen table lacks shows in English, and is
// reported once in the log. Main thread only, like the interface.
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/core/Language.h"

namespace gumbrawl {

namespace texts {

// The language texts are shown in (English until one is chosen). Choosing
// loads its table from the asset database and raises OnLanguageChanged when
// the language differs from the current one.
Language Current();
void Use(Language language);
// Raised after the language changed, so shown texts can be set again.
engine::Event<>& OnLanguageChanged();

// The text in the current language.
std::string Tr(std::string_view english, std::string_view context = {});
// The same text written into `out`, in the room it already has: a caption
// that changes in play allocates nothing once it holds its longest text.
void TrInto(std::string& out, std::string_view english, std::string_view context = {});
// A text with a count: the plural form the current language takes for n
// (the English entry has a msgid_plural), with "{0}" replaced by n.
std::string TrCount(std::string_view english, long long n, std::string_view context = {});
// Replaces "{0}", "{1}", ... by the arguments (an unknown index stays as it is).
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

// The texts reported missing so far in this run ("es: PLAY"), for tests.
const std::set<std::string>& ReportedMissing();
// Forgets the loaded tables and the reports, back to English (tests).
void Reset();

}  // namespace texts

using texts::Tr;
using texts::TrCount;
using texts::TrInto;

}  // namespace gumbrawl

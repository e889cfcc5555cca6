#pragma once
// The bot's chest errand in the main menu (one of BotMenuActions' errands):
// closes a chest opening, opens a FREE chest, pays to open the unlocking one
// when the gold leaves enough to spare, and starts a locked chest when none
// is unlocking. Reads the chest slots; every change goes through the press.
#include <optional>

#include "game/bot/BotMenuActions.h"

namespace gumbrawl {

// The gold kept after paying to open a chest early.
inline constexpr int kBotGoldKeptAfterOpenNow = 300;

std::optional<BotMenuPress> BotChestErrand();

}  // namespace gumbrawl

#pragma once
// The bot's equip errand in the main menu (one of BotMenuActions' errands,
// asked for on its own: it changes the lineup the balance is measured with).
// Once, it puts a class into the first lineup slot: a class the player owns
// outside the lineup, or else the last slot's class, which the menu swaps in.
// It taps the platform, taps the class's card in the collection that opens
// and presses EQUIP on its details; every change goes through the press.
#include <optional>

#include "game/bot/BotMenuActions.h"
#include "game/core/UnitEnums.h"

namespace gumbrawl {

class BotEquipErrand {
public:
    std::optional<BotMenuPress> operator()();

    bool Done() const { return _done; }

private:
    std::optional<BotMenuPress> NextPress();
    std::optional<BotMenuPress> TapPlatform();
    std::optional<BotMenuPress> GiveUp();

    static constexpr int kSlot = 0;
    // Presses that leave the errand where it was before it stops trying (a
    // platform that opens nothing, a card the collection does not show).
    static constexpr int kMaxPresses = 12;
    UnitClass _class = UnitClass::Invalid;
    int _presses = 0;
    bool _done = false;
};

}  // namespace gumbrawl

#pragma once
// The one access point for the player's long-lived resources: gold, card
// progress and the lineup. Holds no data itself; everything lives in the
// SaveGame of SaveController and every change asks for a save. A scene
// singleton in the boot scene, but all members are static.
#include <array>

#include "engine/core/Event.h"
#include "game/core/MonoPseudoSingleton.h"
#include "game/core/SaveGame.h"
#include "game/core/UnitAssets.h"

namespace gumbrawl {

class MetaResourcesController : public MonoPseudoSingleton<MetaResourcesController> {
public:
    using Lineup = std::array<UnitClass, GlobalConsts::slotsPlayerBlorbTypes>;

    static inline engine::Event<int> OnGoldChanged;
    static inline engine::Event<int> OnGoldChangedDelta;
    static inline engine::Event<const Lineup&> OnChosenClassesChange;

    // The save record of SaveController (throws std::logic_error without one).
    static SaveGame& Save();
    static void AskSave();
    static int Gold() { return Save().gold; }
    // Stores, raises OnGoldChangedDelta then OnGoldChanged, asks for a save.
    static void SetGold(int value);
    static CardProgressTable& CardProgress() { return Save().cardProgresses; }
    static Lineup& ClassesInSlots() { return Save().classesInSlots; }

    // Puts a class into lineup slot 0..4, swapping with the slot that held it.
    static void ChooseUnitClassToSlot(UnitClass unitClass, int slot);
    // The unit the player fields for a slot colour at their card level; null
    // for Invalid, and null with a logged report for a damaged save.
    static const UnitData* GetUnitBySlotColor(SlotColorEnum color);

private:
    static const UnitDatabase& DB();
};

}  // namespace gumbrawl

#pragma once
// The main menu's chest slots: rebuilds the four slots from the save each
// time its panel is enabled (so an unlock goes on while the game is closed),
// starts one chest unlocking at a time, dims the other locked chests while
// one unlocks, and hands an opened chest to the opening screen. A scene
// singleton on the chest panel of the menu; the content builder wires it.
#include <vector>

#include "engine/core/Object.h"
#include "game/core/ChestConfiguration.h"
#include "game/core/MonoPseudoSingleton.h"

namespace gumbrawl {

class ChestOpenScreen;
class ChestSlot;

class ChestsController : public MonoPseudoSingleton<ChestsController> {
public:
    static constexpr int _slotsLimit = 4;

    engine::Ref<ChestOpenScreen> openScreen;
    std::vector<engine::Ref<ChestSlot>> _slots;         // in slot order; at least four
    const ChestConfiguration* _defaultChest = nullptr;  // not read here

    // The locked chest of `slot` starts unlocking now.
    void AskOpenChest(ChestSlot* slot);
    // The chest of `slot` is opened now: the slot empties, the screen opens it.
    void ChestOpenedFromSlot(ChestSlot* slot);

    ChestSlot* Slot(int index) const;
    // Seconds since the unlocking chest was started, by the wall clock.
    static double SecondsSinceChestStarted();

protected:
    // Each time the panel comes into view (step 1 of a frame or an activation).
    void OnEnable() override;

private:
    int SlotIndex(const ChestSlot* slot) const;
    void SetChestsFromSave();
    void SetChestOpening(ChestSlot* slot);
    void UpdateLockedOpenability();
    bool IsCanOpenAnotherChest() const;
    void ClearSlots();
};

}  // namespace gumbrawl

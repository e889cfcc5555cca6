#include "game/meta/ChestsController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/FileTime.h"
#include "game/core/MetaResourcesController.h"
#include "game/meta/ChestOpenScreen.h"
#include "game/meta/ChestSlot.h"

namespace gumbrawl {

ChestSlot* ChestsController::Slot(int index) const {
    if (index < 0 || index >= static_cast<int>(_slots.size())) return nullptr;
    return _slots[static_cast<size_t>(index)].Get();
}

int ChestsController::SlotIndex(const ChestSlot* slot) const {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (slot && _slots[i].Get() == slot) return static_cast<int>(i);
    return -1;
}

double ChestsController::SecondsSinceChestStarted() {
    // In doubles: a saved start can be any 64-bit number, and the difference
    // of two file times must not overflow. A start in the future (the clock
    // was set back) counts as just started; SetChestsFromSave moves it to now.
    const double ticks = static_cast<double>(engine::Clock::NowFileTime()) -
                         static_cast<double>(MetaResourcesController::Save().timeChestStarted);
    // File time counts in units of 100 nanoseconds, so 9,000,000,000 ticks are 900 seconds.
    return std::max(0.0, ticks / 1e7);
}

void ChestsController::OnEnable() { SetChestsFromSave(); }

// Covers the whole list, not just the first _slotsLimit entries, so any extra slot ends up empty
// too.
void ChestsController::ClearSlots() {
    for (const auto& ref : _slots)
        if (ChestSlot* slot = ref.Get()) {
            slot->SetChest(std::nullopt);
            slot->SetState(ChestSlotState::Empty);
        }
}

void ChestsController::SetChestsFromSave() {
    SaveGame& save = MetaResourcesController::Save();
    const int opening = save.chestSlotOpening;
    ClearSlots();
    for (int i = 0; i < _slotsLimit; ++i) {
        ChestSlot* slot = Slot(i);
        if (!slot) continue;
        const auto& chest = save.chests[static_cast<size_t>(i)];
        slot->SetChest(chest);
        if (!chest) {
            slot->SetState(ChestSlotState::Empty);
        } else {
            slot->SetState(ChestSlotState::Locked);
            slot->SetLockedTextFromCurrentChest();
        }
    }
    if (opening >= 0 && opening < _slotsLimit) {
        // The clock went back past the stored start: the unlock counts from now,
        // once, and is saved so, instead of restarting at every rebuild until
        // the clock catches up.
        const int64_t now = engine::Clock::NowFileTime();
        if (save.timeChestStarted > now) {
            engine::LogWarning(
                "Chests: the unlock of slot {} started in the future (the clock was set back); it "
                "counts from now",
                opening);
            save.timeChestStarted = now;
        }
        SetChestOpening(Slot(opening));
    }
    UpdateLockedOpenability();
    MetaResourcesController::AskSave();
}

void ChestsController::AskOpenChest(ChestSlot* slot) {
    const int index = SlotIndex(slot);
    if (index < 0 || slot->CurrentState() != ChestSlotState::Locked) return;
    // Only one chest unlocks at a time; the dimmed buttons say so, this makes sure.
    if (!IsCanOpenAnotherChest()) return;
    SaveGame& save = MetaResourcesController::Save();
    // Both values are written before SetChestOpening, which works out the time left from the start
    // time and dims the other chests by the slot number.
    save.chestSlotOpening = index;
    save.timeChestStarted = engine::Clock::NowFileTime();
    MetaResourcesController::AskSave();
    SetChestOpening(slot);
}

void ChestsController::SetChestOpening(ChestSlot* slot) {
    if (!slot || !slot->CurrentChest()) return;
    const float openTime = slot->CurrentChest()->openTimeSeconds;
    slot->SetState(ChestSlotState::InProgress);
    slot->SetCost(ChestSlot::kOpenNowCost);
    slot->SetTimer(openTime);
    // Replaces the full time with what is left: a 900 second chest started 600 seconds ago
    // continues at 300, and one started 1000 seconds ago gives -100 and completes at once.
    if (openTime > 0.0f) slot->UpdateTimeLeft(openTime - static_cast<float>(SecondsSinceChestStarted()));
    UpdateLockedOpenability();
}

void ChestsController::ChestOpenedFromSlot(ChestSlot* slot) {
    const int index = SlotIndex(slot);
    if (index < 0 || !slot->CurrentChest()) return;
    ChestOpenScreen* screen = openScreen.Get();
    if (!screen) {
        engine::LogError("ChestsController: no chest opening screen is wired; the chest of slot {} stays", index);
        return;
    }
    SaveGame& save = MetaResourcesController::Save();
    save.chestSlotOpening = -1;
    save.RemoveChest(index);
    MetaResourcesController::AskSave();
    slot->SetState(ChestSlotState::Empty);
    const ChestConfiguration chest = *slot->CurrentChest();
    // It rises from where the player saw it: the slot's chest picture.
    engine::Image* picture = slot->chestImage.Get();
    screen->OpenChest(chest,
                      picture ? picture->rectTransform() : slot->gameObject()->transformAs<engine::RectTransform>());
    UpdateLockedOpenability();
}

// Any number outside 0..3 means that nothing is unlocking, not just -1.
bool ChestsController::IsCanOpenAnotherChest() const {
    const int opening = MetaResourcesController::Save().chestSlotOpening;
    return opening < 0 || opening >= _slotsLimit;
}

void ChestsController::UpdateLockedOpenability() {
    const bool can = IsCanOpenAnotherChest();
    for (int i = 0; i < _slotsLimit; ++i)
        if (ChestSlot* slot = Slot(i); slot && slot->CurrentState() == ChestSlotState::Locked) slot->SetOpenable(can);
}

}  // namespace gumbrawl

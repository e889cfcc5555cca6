/*
 * Reads and changes gold and the lineup directly in the save record that SaveController owns, so
 * no second copy can drift from it. Changes follow one order: write to the record, raise the
 * events, then ask for a save. Unit lookup combines that record with the unit database, going from
 * slot colour to class to card level.
 */
#include "game/core/MetaResourcesController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/SaveController.h"

namespace gumbrawl {

SaveGame& MetaResourcesController::Save() {
    auto* saves = SaveController::Instance();
    if (!saves) throw std::logic_error("MetaResourcesController: no SaveController is registered");
    return saves->Save();
}

void MetaResourcesController::AskSave() {
    // Without a SaveController the request is dropped quietly, whereas Save() throws; the setters
    // here call Save() first, so they throw before reaching this.
    if (auto* saves = SaveController::Instance()) saves->AskSaveGameData();
}

const UnitDatabase& MetaResourcesController::DB() { return BlorbCollectionController::Database(); }

void MetaResourcesController::SetGold(int value) {
    SaveGame& save = Save();
    const int old = save.gold;
    // Stored before the events, so a listener that calls Gold() already sees the new value.
    save.gold = value;
    // The difference in 64 bits, then clamped: a huge swing must not overflow.
    const int64_t delta = static_cast<int64_t>(value) - old;
    OnGoldChangedDelta.Invoke(static_cast<int>(std::clamp<int64_t>(delta, INT32_MIN, INT32_MAX)));
    OnGoldChanged.Invoke(value);
    AskSave();
}

void MetaResourcesController::ChooseUnitClassToSlot(UnitClass unitClass, int slot) {
    Lineup& lineup = ClassesInSlots();
    if (slot < 0 || slot >= static_cast<int>(lineup.size())) {
        engine::LogError("MetaResourcesController: lineup slot {} does not exist", slot);
        return;
    }
    // A class already in the lineup trades places: with A B C D E, putting D into slot 1 first
    // writes B to slot 3, then D to slot 1, giving A D C B E. A class not in the lineup simply
    // replaces the slot's holder.
    for (size_t i = 0; i < lineup.size(); ++i) {
        if (lineup[i] != unitClass) continue;
        if (static_cast<int>(i) == slot) return;
        lineup[i] = lineup[static_cast<size_t>(slot)];
        break;
    }
    lineup[static_cast<size_t>(slot)] = unitClass;
    OnChosenClassesChange.Invoke(lineup);
    AskSave();
}

const UnitData* MetaResourcesController::GetUnitBySlotColor(SlotColorEnum color) {
    if (color == SlotColorEnum::Invalid) return nullptr;
    // The colour's numeric value is the lineup index.
    const int index = static_cast<int>(color);
    const Lineup& lineup = ClassesInSlots();
    if (index < 0 || index >= static_cast<int>(lineup.size())) {
        engine::LogError("MetaResourcesController: slot colour {} is not a lineup slot", index);
        return nullptr;
    }
    const UnitClass cls = lineup[static_cast<size_t>(index)];
    const UnitMetadata* meta = DB().Find(cls);
    if (!meta) {
        engine::LogError("MetaResourcesController: lineup slot {} holds {} which has no unit metadata", index,
                         ToString(cls));
        return nullptr;
    }
    const CardProgressData* progress = CardProgress().Find(cls);
    if (!progress) {
        engine::LogError("MetaResourcesController: lineup slot {} holds {} which has no card progress", index,
                         ToString(cls));
        return nullptr;
    }
    const UnitData* unit = meta->CardLevelOrNull(progress->level);
    if (!unit)
        engine::LogError("MetaResourcesController: card level {} of {} is not one of its {} card levels",
                         progress->level, ToString(cls), meta->CardLevels().size());
    return unit;
}

}  // namespace gumbrawl

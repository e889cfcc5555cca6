/*
 * Gives static access to the unit catalogue held by the one registered controller. The accessors
 * go through Required, so they throw when no instance exists, and the references they return point
 * into that instance. Choosing a class's colour also reads the lineup from SaveController.
 */
#include "game/core/BlorbCollectionController.h"

#include <stdexcept>

#include "game/core/SaveController.h"

namespace gumbrawl {

BlorbCollectionController& BlorbCollectionController::Required() {
    auto* self = Instance();
    if (!self) throw std::logic_error("BlorbCollectionController: no instance is registered");
    return *self;
}

const UnitDatabase& BlorbCollectionController::Database() {
    auto& self = Required();
    if (!self._dataBase) throw std::logic_error("BlorbCollectionController: no unit database is set");
    return *self._dataBase;
}

const std::array<BlorbCollectionController::MaterialId, GlobalConsts::slotsPlayerBlorbTypes>&
BlorbCollectionController::SlotColors() {
    return Required()._slotColors;
}
const BlorbCollectionController::MaterialId& BlorbCollectionController::EnemyColor() { return Required()._enemyColor; }
const BlorbCollectionController::MaterialId& BlorbCollectionController::NeutralColor() {
    return Required()._neutralColor;
}
const ChestConfiguration* BlorbCollectionController::DefaultChest() { return Required()._defaultChest.get(); }

// Lineup and _slotColors share the index, so a class in slot 2 gets _slotColors[2]; the first
// matching slot wins.
const BlorbCollectionController::MaterialId& BlorbCollectionController::GetPlayerMaterialForClass(UnitClass unitClass) {
    auto& self = Required();
    // Tested before the search, so a slot holding Invalid can't lend its colour.
    if (unitClass == UnitClass::Invalid) return self._neutralColor;
    auto* saves = SaveController::Instance();
    if (!saves) return self._neutralColor;
    const auto& lineup = saves->Save().classesInSlots;
    for (size_t i = 0; i < lineup.size(); ++i)
        if (lineup[i] == unitClass) return self._slotColors[i];
    return self._neutralColor;
}

}  // namespace gumbrawl

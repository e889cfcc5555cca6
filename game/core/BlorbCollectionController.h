#pragma once
// The data hub of the unit catalogue: the unit database, the lineup slots'
// colour materials, the enemy and neutral materials and the default chest.
// Lives in the boot scene; the content builder fills its fields from the
// loaded game data. Every accessor is static and reads the registered instance.
#include <array>
#include <memory>
#include <string>

#include "game/core/ChestConfiguration.h"
#include "game/core/MonoPseudoSingleton.h"
#include "game/core/UnitAssets.h"

namespace gumbrawl {

class BlorbCollectionController : public MonoPseudoSingleton<BlorbCollectionController> {
public:
    using MaterialId = std::string;  // render material asset id

    std::array<MaterialId, GlobalConsts::slotsPlayerBlorbTypes> _slotColors{};
    MaterialId _enemyColor;
    MaterialId _neutralColor;
    std::shared_ptr<const UnitDatabase> _dataBase;
    std::shared_ptr<const ChestConfiguration> _defaultChest;

    // Each throws std::logic_error when no controller or no database is registered.
    static const UnitDatabase& Database();
    static int32_t MaxLevel() { return Database().CardUpgradeCostConfig().MaxLevel(); }
    static const std::array<MaterialId, GlobalConsts::slotsPlayerBlorbTypes>& SlotColors();
    static const MaterialId& EnemyColor();
    static const MaterialId& NeutralColor();
    static const ChestConfiguration* DefaultChest();
    // SlotColors[i] of the first lineup slot holding the class; NeutralColor otherwise.
    static const MaterialId& GetPlayerMaterialForClass(UnitClass unitClass);

private:
    static BlorbCollectionController& Required();
};

}  // namespace gumbrawl

#pragma once
// Builds the persistent boot scene: the Starter and every manager that
// outlives scene changes, with the interface roots they drive, filled from
// the game data read at start-up. Its parts are builders of their own, so
// that a test which needs a part of the boot scene builds it the same way.
#include <array>
#include <string>

#include "game/core/GlobalConsts.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace gumbrawl {

struct GameData;
class BlorbCollectionController;
class GameWithBoardController;
class LevelManager;

// The material ids units are coloured with: one per lineup slot, the enemy's
// and the neutral one.
struct UnitMaterialIds {
    std::array<std::string, GlobalConsts::slotsPlayerBlorbTypes> slots;
    std::string enemy;
    std::string neutral;
};
// The unit palette's ids, as the game colours its units.
UnitMaterialIds PaletteMaterialIds();

// The game data, read, validated and registered on first use (once per process).
const GameData& BootGameData();
void BuildBootScene(engine::World& world);

// The boot scene's parts, each under `root`.
// The catalogue of `data`, colouring units with `materials`.
BlorbCollectionController* BuildCatalogue(engine::Transform* root, const GameData& data,
                                          const UnitMaterialIds& materials);
// The round controller with the default chest and the unit colours.
GameWithBoardController* BuildRoundController(engine::Transform* root, const GameData& data,
                                              const UnitMaterialIds& materials);
// The level manager with the level-load hooks of the boot scene's managers
// (its list of levels is left to the caller).
LevelManager* BuildLevelManager(engine::Transform* root);

}  // namespace gumbrawl

#pragma once
// Builds and removes the game's units: board units (registered with the
// drag-and-drop handler, parented under rootForBoardUnits) here; it holds the
// templates and roots of lane units and menu units too, which
// LaneUnitGenerator and MenuUnitGenerator build on the floors that know them.
// A scene singleton in the boot scene; every unit it creates is destroyed
// through DespawnUnit or a purge.
#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/scene/Template.h"
#include "game/core/MonoPseudoSingleton.h"
#include "game/core/UnitAssets.h"
#include "game/core/UnitEnums.h"

namespace Tovik::WorldDragndrop {
class WorldDroppable;
}

namespace gumbrawl {

class UnitGenerator : public MonoPseudoSingleton<UnitGenerator> {
public:
    // Editor fields, filled by the boot scene builder.
    engine::Ref<engine::GameObject> rootForBoardUnits;
    engine::Ref<engine::GameObject> rootForLaneUnits;
    std::vector<engine::TemplateRef> deathSplashes;
    engine::TemplateRef _menuUnitBillet;
    engine::TemplateRef _boardUnitBillet;
    std::map<UnitLaneBehaviourType, engine::TemplateRef> _laneUnitBillets;
    // Parent of the board units' stat labels (the round HUD's unit label root).
    engine::Ref<engine::Transform> unitUIRoot;
    // The stat label every unit shows over its head.
    engine::TemplateRef unitLabelTemplate;

    // Builds, ahead of play, the copies of every template that a round of
    // these classes spawns (units, class models, labels), so that spawning
    // during the round builds nothing. Called when a level loads.
    void ReserveRoundUnits(const std::vector<UnitClass>& classes);

    // The class -> metadata table of the unit database.
    const std::map<UnitClass, std::shared_ptr<const UnitMetadata>>& DB() const;

    // Board units. A new unit is registered with the handler but has no cell.
    engine::GameObject* SpawnBoardUnitImproved(std::shared_ptr<const UnitData> unitData);
    // The same, placed at toPos at once.
    engine::GameObject* SpawnBoardUnit(std::shared_ptr<const UnitData> unitData, glm::vec3 toPos);
    // The same, then dropped into the target; data and level are the caller's.
    engine::GameObject* SpawnBoardUnitToCell(std::shared_ptr<const UnitData> unitData,
                                             Tovik::WorldDragndrop::WorldDroppable* toDroppable);

    // Destroys the splash object after its lifetime (a routine on the generator;
    // LaneUnitGenerator plays the splashes).
    engine::Routine DespawnSplash(engine::Ref<engine::GameObject> splash, float lifetime);

    // Leaves the cell and the handler (board units), then destroys the object.
    // Nothing for a missing object.
    void DespawnUnit(engine::GameObject* unit);
    void DespawnUnit(engine::Component* unitComponent);
    // Every lane unit, last child first, then every board unit, last child first.
    void PurgeGameUnits();

private:
    void DespawnChildren(engine::GameObject* root);
};

}  // namespace gumbrawl

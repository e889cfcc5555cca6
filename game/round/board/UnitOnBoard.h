#pragma once
// What a board unit is: its unit definition, star level (1..10) and the stats
// at that level. Sits on the board unit's own object next to its draggable and
// drop target; the unit generator creates and destroys the object.
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/core/UnitAssets.h"
#include "game/core/UnitStats.h"

namespace gumbrawl {

class UnitDraggable;
class UnitDroppable;
class MergeVisual;

class UnitOnBoard : public engine::Behaviour {
public:
    // Editor fields. The three references are looked up on the object (and the
    // visual in its children) when the builder leaves them unset.
    bool isSelfInit = false;
    engine::Ref<UnitDraggable> _draggable;
    engine::Ref<UnitDroppable> _droppable;
    engine::Ref<MergeVisual> _visual;

    UnitDraggable* Draggable() const;
    UnitDroppable* Droppable() const;
    MergeVisual* Visual() const;
    const std::shared_ptr<const gumbrawl::UnitData>& UnitData() const { return _unitData; }
    // The set table, else the class's star table from the unit database (then kept).
    std::shared_ptr<const gumbrawl::StarBonus> StarBonus();
    int Level() const { return _level; }
    const UnitStats& Stats() const { return _stats; }

    // Stores both; with isUpdateStats the stats are recomputed at the current level.
    void SetData(std::shared_ptr<const gumbrawl::UnitData> unitData,
                 std::shared_ptr<const gumbrawl::StarBonus> starBonus, bool isUpdateStats);
    // Clamps to 1..10, recomputes the stats and shows the level on the visual.
    void SetLevel(int level);
    // Same unit definition (the same object) and the same level as the target's unit.
    bool IsMergable(const engine::Component* target) const;

protected:
    void Awake() override;
    // First frame: a hand-placed unit (isSelfInit) colours itself as a player unit.
    void Start() override;

private:
    std::shared_ptr<const gumbrawl::UnitData> _unitData;
    std::shared_ptr<const gumbrawl::StarBonus> _starsData;
    int _level = 1;
    UnitStats _stats;
};

}  // namespace gumbrawl

#pragma once
// A lane unit's identity on the battlefield: side, unit definition, star
// level, siege damage, the lane it is registered on and the death
// announcement. On the root of every lane unit (built by LaneUnitGenerator from a
// lane template); registers itself on its lane and leaves it when destroyed.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "game/core/UnitAssets.h"
#include "game/core/UnitEnums.h"

namespace gumbrawl {

class Lane;
class UnitBehaviourBase;
class UnitsUIStatsAnchor;

class UnitBattler : public engine::Behaviour {
public:
    // Editor fields.
    engine::Ref<UnitBehaviourBase> behaviour;  // set in the template: stats reach it before Init
    std::shared_ptr<const gumbrawl::UnitData> unitData;
    int siegeDamage = 0;
    engine::Ref<UnitsUIStatsAnchor> uiStats;  // the star label; found on the unit by Init when empty
    engine::Ref<Lane> currentLane;
    bool isSelfInit = false;  // placed by hand: sets itself up on its first frame
    bool isInitialized = false;

    // Told when the unit dies; Init adds the unit's own Splash.
    engine::Event<UnitBattler*> OnDeath;

    // Once: looks up the missing references and adds Splash to OnDeath.
    void Init();
    // Stores the definition; with isStatsUpdating applies the stats of the current level.
    void SetData(std::shared_ptr<const gumbrawl::UnitData> data, bool isStatsUpdating);
    // Clamps to 1..10, stores it and, with isApplyingStats, applies that level's stats.
    void SetLevel(int level, bool isApplyingStats);
    // Keeps the siege damage and hands the stats to the behaviour.
    void ApplyStats(const UnitStats& stats);
    // Stores the side and paints the unit in that side's colours.
    void SetAllegiance(AllegianceType allegiance);
    // The side of a hand-placed unit (isSelfInit), painted on its first frame.
    void SetEditorAllegiance(AllegianceType allegiance);
    // Leaves the current lane, registers on `lane` and starts the behaviour on it.
    void PlaceOnLane(Lane* lane);
    // Removes the unit (first occurrence) and its behaviour's listener from `lane`.
    void UnregisterOnLane(Lane* lane);
    void LaneEndReached();
    static void Splash(UnitBattler* battler);

    engine::Collider* Collider();
    float AgentRadius();
    AllegianceType Allegiance() const { return _allegiance; }
    const std::shared_ptr<const gumbrawl::UnitData>& UnitData() const { return unitData; }
    int Level() const { return _level; }
    int SiegeDamage() const { return siegeDamage; }
    UnitBehaviourBase* AI() const;
    // The material that shows the unit's side (the source of its splash colours).
    engine::MaterialPtr SkinMaterial() const;
    Lane* CurrentLane() const;

protected:
    void Start() override;      // first frame: Init again, or the whole set-up when isSelfInit
    void OnDestroy() override;  // leaves the lane so it never stays in a lane's list

private:
    void RegisterOnLane(Lane* lane);
    void ApplyLevelStats();

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Collider> _collider;
    AllegianceType _allegiance = AllegianceType::NEUTRAL;
    int _level = 1;
    engine::EventToken _splashToken = 0;
};

}  // namespace gumbrawl

/*
 * Holds a lane unit's side, star level and definition and passes each change on to its behaviour,
 * star label and lane. Level and definition meet in ApplyLevelStats, which looks up the stats for
 * the current star and sends them through ApplyStats. PlaceOnLane keeps the lane's unit list and
 * its OnUnitAppears listeners in step, and OnDestroy undoes both. The describer at the end routes
 * inspector edits through the same setters.
 */
#include "game/round/lanes/UnitBattler.h"
#include "game/round/board/UnitUIStats.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflection/Reflection.h"
#include "game/core/GlobalConsts.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/board/UnitsUIStatsAnchor.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/LaneUnitGenerator.h"
#include "game/round/lanes/LaneUnitLook.h"
#include "game/round/lanes/UnitBehaviourBase.h"

namespace gumbrawl {

void UnitBattler::Init() {
    // Start calls Init again, so without this guard Splash would join OnDeath twice and one death
    // would splash twice.
    if (isInitialized) return;
    isInitialized = true;
    if (!_collider) _collider = GetComponent<engine::Collider>();
    if (!behaviour) behaviour = GetComponent<UnitBehaviourBase>();
    if (!uiStats) uiStats = GetComponent<UnitsUIStatsAnchor>();
    _splashToken = OnDeath.Add(&UnitBattler::Splash);
}

void UnitBattler::SetData(std::shared_ptr<const gumbrawl::UnitData> data, bool isStatsUpdating) {
    unitData = std::move(data);
    // Uses the level already stored: SetLevel(3, false) followed by SetData(data, true) applies
    // the three-star stats once.
    if (isStatsUpdating) ApplyLevelStats();
}

void UnitBattler::SetLevel(int level, bool isApplyingStats) {
    // Out-of-range levels are pulled to the nearest end, so 0 becomes 1 and the star lookup never
    // sees a level below 1.
    _level = std::clamp(level, 1, GlobalConsts::unitMaxStar);
    if (uiStats) uiStats->SetLevel(_level);
    if (isApplyingStats) ApplyLevelStats();
}

void UnitBattler::ApplyLevelStats() {
    // Without a definition the level is only stored; its stats follow with a later SetData or
    // SetLevel that applies them.
    if (!unitData) return;
    ApplyStats(unitData->StatsAtStar(_level));
}

void UnitBattler::ApplyStats(const UnitStats& stats) {
    siegeDamage = stats.damageSiege;
    if (behaviour) behaviour->SetStats(stats);
}

void UnitBattler::SetEditorAllegiance(AllegianceType allegiance) { _allegiance = allegiance; }

void UnitBattler::SetAllegiance(AllegianceType allegiance) {
    _allegiance = allegiance;
    // A side's units on a lane go one way: in a big crowd they need not steer round each other.
    if (!_agent) _agent = GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->avoidanceGroup = int(allegiance) + 1;
    lane_look::PaintForSide(*this, allegiance);
}

void UnitBattler::PlaceOnLane(Lane* lane) {
    // Leaving comes first, so placing the unit again on the lane it is already on does not list it
    // twice.
    UnregisterOnLane(currentLane.Get());
    currentLane = lane;
    RegisterOnLane(lane);
    if (behaviour) behaviour->StartingActionsOnLane(lane);
}

void UnitBattler::RegisterOnLane(Lane* lane) {
    if (!lane) return;
    // The listener is keyed by the behaviour pointer, so the behaviour must stay the same until
    // UnregisterOnLane removes it.
    if (UnitBehaviourBase* b = behaviour.Get()) lane->OnUnitAppears.Add(b, &UnitBehaviourBase::ReactToNewUnit);
    lane->currentUnits.emplace_back(this);
}

void UnitBattler::UnregisterOnLane(Lane* lane) {
    if (!lane) return;
    if (UnitBehaviourBase* b = behaviour.Get()) lane->OnUnitAppears.Remove(b, &UnitBehaviourBase::ReactToNewUnit);
    auto& units = lane->currentUnits;
    auto it =
        std::find_if(units.begin(), units.end(), [this](const engine::Ref<UnitBattler>& u) { return u.Get() == this; });
    // A hand-placed unit has currentLane set before it was ever registered, so the search may find
    // nothing.
    if (it != units.end()) units.erase(it);
}

void UnitBattler::LaneEndReached() {
    if (behaviour) behaviour->LaneEndReached();
}

void UnitBattler::Splash(UnitBattler* battler) {
    if (UnitGenerator* generator = UnitGenerator::Instance())
        LaneUnitGenerator::RequestDeathSplash(*generator, battler);
}

engine::Collider* UnitBattler::Collider() {
    if (!_collider) _collider = GetComponent<engine::Collider>();
    return _collider.Get();
}

float UnitBattler::AgentRadius() {
    if (!_agent) _agent = GetComponent<engine::NavMeshAgent>();
    return _agent ? _agent->radius() : 0.0f;
}

UnitBehaviourBase* UnitBattler::AI() const { return behaviour.Get(); }

Lane* UnitBattler::CurrentLane() const { return currentLane.Get(); }

engine::MaterialPtr UnitBattler::SkinMaterial() const { return lane_look::SkinMaterial(*this); }

void UnitBattler::Start() {
    Init();
    // The behaviour is initialised before the block below hands it stats and starts it on the
    // lane.
    if (behaviour) behaviour->Init();
    if (isSelfInit) {
        SetAllegiance(_allegiance);
        if (unitData) ApplyStats(unitData->GetUnitStats());
        PlaceOnLane(currentLane.Get());
    }
    // A SetLevel made before Init found the label could only store the level, so it is shown here.
    if (uiStats) uiStats->SetLevel(_level);
}

void UnitBattler::OnDestroy() {
    // Token 0 means Init never ran and there is no listener to remove.
    if (_splashToken) OnDeath.Remove(_splashToken);
    _splashToken = 0;
    // The lane may be going down in the same teardown.
    UnregisterOnLane(currentLane.Get());
}

}  // namespace gumbrawl

namespace gumbrawl {
namespace {

// The developer inspector's view of a lane unit: class, star level, side, health.
void DescribeUnitBattler(UnitBattler& u, engine::FieldList& out) {
    // The getters cope with a half-built unit: no definition shows "-", and no behaviour or health
    // shows 0. The allegiance index is cast straight to the enum, so the labels must follow the
    // order of AllegianceType.
    out.Text("class", [&u] { return std::string(u.UnitData() ? ToString(u.UnitData()->GetUnitClass()) : "-"); })
        .Int(
            "starLevel", [&u] { return u.Level(); }, [&u](int v) { u.SetLevel(v, true); })
        .Enum(
            "allegiance", {"PLAYER", "NEUTRAL", "ENEMY"}, [&u] { return int(u.Allegiance()); },
            [&u](int v) { u.SetAllegiance(AllegianceType(v)); })
        .Float("health", [&u] {
            auto* health = u.AI() ? u.AI()->Health() : nullptr;
            return health ? health->Health() : 0.0f;
        });
}
REFLECT_COMPONENT(UnitBattler, DescribeUnitBattler);

}  // namespace
}  // namespace gumbrawl

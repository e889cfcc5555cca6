/*
 * Builds the lanes of a level's setting and the templates for the units that walk them. BuildLanes
 * makes the walkable strips, then the lanes with their end triggers, spawn points and cameras, and
 * last the navmesh surface over the strips. RegisterLaneContent stores builders under template
 * names and ConfigureLaneUnitGenerator looks the same names up, so registration has to come first.
 * A lane unit built here answers damage through listeners: flash, knockback and spark on a hit, a
 * poof on death. Spark and poof are placed where the unit is drawn, which can differ from where
 * its agent stands.
 */
#include "game/content/LaneContent.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/content/BoardContent.h"
#include "game/content/HitKnockback.h"
#include "game/content/SettingLayout.h"
#include "game/content/UnitModels.h"
#include "game/core/UnitEnums.h"
#include "game/round/board/MergeCellDroppable.h"
#include "game/round/board/MergeVisual.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitDroppable.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/board/UnitOnBoard.h"
#include "game/round/board/UnitUIStats.h"
#include "game/round/board/UnitsUIStatsAnchor.h"
#include "game/round/lanes/AIMelee.h"
#include "game/round/lanes/FightStance.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/LaneEffects.h"
#include "game/round/lanes/LaneEnd.h"
#include "game/round/lanes/LaneUnitLook.h"
#include "game/round/lanes/UnitAnimator.h"
#include "game/round/lanes/UnitBattler.h"
#include "libs/health_system/HealthSystem.h"
#include "libs/world_dragndrop/WorldDraggable.h"

namespace gumbrawl {

namespace {

using engine::GameObject;
using engine::Transform;

// Indexed by the same 0 to 2 that BuildLanes casts to LaneName and uses for layout::kLaneX, so a
// new order has to be made in all of them.
constexpr const char* kLaneNames[3] = {"Left", "Mid", "Right"};

// Puts one trigger across a lane and ties it back to that lane. The x comes from lane->laneName,
// so the name has to be set before the call. The player's end is given ENEMY and the enemy's end
// PLAYER.
LaneEnd* BuildLaneEnd(Lane* lane, const char* name, float z, AllegianceType received) {
    const float x = layout::kLaneX[int(lane->laneName)];
    GameObject* go = GameObject::Create(name, lane->transform());
    go->transform()->SetPosition({x, 0.0f, z});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // Half the height of 2, so the box stands on the ground from y = 0 to 2. The depth of 0.6
    // reaches 0.3 to either side of z.
    box->SetCenter({0.0f, 1.0f, 0.0f});
    box->SetSize({layout::kLaneWidth, 2.0f, 0.6f});
    auto* end = go->AddComponent<LaneEnd>();
    end->lane = lane;
    end->recievedAllegiance = received;
    return end;
}

}  // namespace

// One index means one lane throughout: inputCells[1] feeds the Mid lane, which comes back as
// element 1. The scope object is declared before anything is created, so its destructor runs after
// the last setting below is written.
std::array<Lane*, 3> BuildLanes(Transform* settingRoot, const std::array<MergeCellDroppable*, 3>& inputCells) {
    // Everything wakes together once set up (the surface bakes with its settings in place).
    struct BuildScope {
        engine::World& world;
        explicit BuildScope(Transform* root) : world(engine::World::Current()) {
            world.BeginBuild(root ? root->gameObject()->scene() : nullptr);
        }
        // Ending the build in a destructor pairs it with BeginBuild on every way out of
        // BuildLanes, an exception included.
        ~BuildScope() { world.EndBuild(); }
    } scope(settingRoot);
    GameObject* lanesRoot = GameObject::Create("Lanes", settingRoot);
    // Ground first: the surface bakes its children's sources when it wakes.
    GameObject* ground = GameObject::Create("Lane Ground", lanesRoot->transform());
    // With limits of -4 and 20, for example, length is 24 and midZ is 8: a strip centred on midZ
    // then reaches exactly from one limit to the other.
    const float length = layout::kGroundMaxZ - layout::kGroundMinZ;
    const float midZ = 0.5f * (layout::kGroundMinZ + layout::kGroundMaxZ);
    for (int i = 0; i < 3; ++i) {
        GameObject* strip = GameObject::Create(std::string("Strip ") + kLaneNames[i], ground->transform());
        strip->transform()->SetPosition({layout::kLaneX[i], 0.0f, midZ});
        auto* source = strip->AddComponent<engine::NavMeshSource>();
        source->size = {layout::kLaneWidth, 0.0f, length};
    }

    std::array<Lane*, 3> lanes{};
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create(std::string("Lane ") + kLaneNames[i], lanesRoot->transform());
        go->transform()->SetPosition({layout::kLaneX[i], 0.0f, 0.0f});
        Lane* lane = go->AddComponent<Lane>();
        lane->laneName = LaneName(i);
        lane->playerLaneEnd = BuildLaneEnd(lane, "Player Lane End", layout::kPlayerLaneEndZ, AllegianceType::ENEMY);
        lane->enemyLaneEnd = BuildLaneEnd(lane, "Enemy Lane End", layout::kEnemyLaneEndZ, AllegianceType::PLAYER);

        GameObject* spawn = GameObject::Create("Enemy Spawn Point", go->transform());
        spawn->transform()->SetPosition(layout::EnemySpawnPoint(i));
        spawn->transform()->SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));  // facing the player
        lane->enemySpawnPoint = spawn->transform();

        GameObject* cam = GameObject::Create("Finisher Camera", go->transform());
        // The camera stands 7 up and 9 lower in z than the enemy's lane end, and looks down at a
        // point 0.5 above the ground there.
        cam->transform()->SetPosition({layout::kLaneX[i], 7.0f, layout::kEnemyLaneEndZ - 9.0f});
        cam->transform()->LookAt({layout::kLaneX[i], 0.5f, layout::kEnemyLaneEndZ});
        auto* vcam = cam->AddComponent<engine::VirtualCamera>();
        vcam->priority = 50;
        vcam->fieldOfView = 50.0f;
        // Starts switched off, so its priority of 50, above the 20 of the distanced board view,
        // matters only once something activates it.
        cam->SetActive(false);
        lane->finisherCamera = cam;

        // A lane with a null cell is still built in full; it just gets no input cell and no drop
        // listener.
        if (MergeCellDroppable* cell = inputCells[size_t(i)]) {
            lane->inputCell = cell;
            // The cell keeps this listener, but the lane is a separate object. A Ref checked at
            // each drop copes with a lane that is gone, which a bare pointer would not.
            engine::Ref<Lane> laneRef(lane);
            cell->_onDropped.AddListener([laneRef] {
                if (Lane* l = laneRef.Get()) l->CheckUnitDropped();
            });
        }
        lanes[size_t(i)] = lane;
    }

    auto* surface = ground->AddComponent<engine::NavMeshSurface>();
    // The strips are the children of the ground object, so the bake takes in the lanes and leaves
    // out the rest of the setting.
    surface->collectObjects = engine::NavMeshCollectObjects::Children;
    // The same constant sizes the unit's agent and capsule in BuildMeleeLaneUnit; a wider unit has
    // to raise this limit too.
    surface->maxAgentRadius = kLaneUnitAgentRadius;
    surface->maxAgents = 128;  // a busy round; the crowd grows when a level holds more
    // Lane walkers keep a steady pace: a crowd larger than the levels' own
    // rounds hold is updated at half the frame rate (its agents glide on in
    // between); the rounds as tuned keep a crowd updated every frame.
    auto& navigation = engine::World::Current().Service<engine::NavigationWorld>();
    // Written to the world's navigation service, not to this surface, and written again with the
    // same values on each BuildLanes call. A crowd of 48 still counts as normal; the 49th agent
    // makes it large.
    navigation.crowdInterval = kLaneCrowdInterval;
    navigation.crowdIntervalAgents = kLaneCrowdIntervalAgents;
    // In such a crowd a fighter standing its ground is a still obstacle the
    // others walk round, and a unit pressed in the crush waits its turn.
    navigation.leanLargeCrowd = true;
    return lanes;
}

namespace {

// Where a lane unit is drawn: its stance, eased apart from its own spot in a fight.
glm::vec3 DrawnAt(const GameObject* unit) {
    // A unit with no FightStance, or one whose stance is not set, counts as drawn at its own
    // position.
    if (const auto* stance = unit->GetComponent<FightStance>(); stance && stance->stance)
        return stance->stance->position();
    return unit->transform()->position();
}

// A spark where a blow lands: on the struck unit's chest, on the striker's side.
void SparkOnHit(GameObject* struck, const Tovik::HealthSystem::DamageArgs& args) {
    LaneEffects* effects = struck ? LaneEffects::Instance() : nullptr;
    if (!effects) return;
    const glm::vec3 at = DrawnAt(struck);
    glm::vec3 towards{0.0f};
    // Only a causer that is an engine component has a place to strike from. With a null or other
    // causer, towards stays zero and the spark has no direction.
    if (const auto* striker = dynamic_cast<const engine::Component*>(args.DamageCauser))
        if (striker->gameObject()) towards = at - DrawnAt(striker->gameObject());
    towards.y = 0.0f;
    const float len = glm::length(towards);
    // Struck unit at z = 5, striker at z = 2: towards is 3 long, facing is +z, and the spark sits
    // 0.525 nearer the striker, at z = 4.475 and 1.2 up. Below 1e-3 the division is skipped, so
    // two units on one spot give a zero direction, not NaN.
    const glm::vec3 facing = len > 1e-3f ? towards / len : glm::vec3(0.0f);
    effects->Spark(at + glm::vec3(0.0f, kLaneSparkHeight, 0.0f) - facing * kLaneSparkReach, facing);
}

// Agent, collider and logic sit on the root object; what is seen sits on the stance child, so the
// drawing can shift while the agent keeps its spot.
GameObject* BuildMeleeLaneUnit(Transform* parent) {
    GameObject* go = GameObject::Create("Melee Lane Unit", parent);
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->SetRadius(kLaneUnitAgentRadius);
    agent->SetHeight(1.6f);
    agent->SetAngularSpeed(540.0f);
    auto* collider = go->AddComponent<engine::CapsuleCollider>();
    collider->SetRadius(kLaneUnitAgentRadius);
    collider->SetHeight(1.6f);
    // Half of the 1.6 height, which puts the capsule's foot at the unit's origin.
    collider->SetCenter({0.0f, 0.8f, 0.0f});
    auto* health = go->AddComponent<Tovik::HealthSystem::HealthSystem>();
    engine::Ref<GameObject> self(go);
    auto* knockback = go->AddComponent<HitKnockback>();
    engine::Ref<HitKnockback> knockbackRef(knockback);
    // Kick only restarts the knockback's timer; the model is moved later, in HitKnockback::Update.
    // A second hit during a jolt therefore starts it over instead of adding to it.
    health->onDamage().AddListener([self, knockbackRef](Tovik::HealthSystem::DamageArgs& args) {
        lane_look::FlashOnHit(self.Get());
        if (HitKnockback* k = knockbackRef.Get()) k->Kick();
        SparkOnHit(self.Get(), args);
    });
    health->onDeath().AddListener([self](Tovik::HealthSystem::DamageArgs&) {
        if (GameObject* unit = self.Get())
            if (LaneEffects* effects = LaneEffects::Instance()) effects->Poof(DrawnAt(unit));
    });
    go->AddComponent<UnitAnimator>();
    // The drawn unit: the model (added by the generator) and the star label
    // stand on the stance, scaled up to read on a phone and eased apart in a fight.
    GameObject* stance = GameObject::Create(kLaneUnitStanceName, go->transform());
    stance->transform()->SetLocalScale(glm::vec3(kLaneUnitModelScale));
    auto* anchor = stance->AddComponent<UnitsUIStatsAnchor>();
    anchor->_statsTemplate = engine::AssetDatabase::Get().FindTemplate(kLaneUnitStatsTemplate);
    anchor->_uiStatsWorldHeight = kLaneLabelHeight;
    anchor->_occluderMask = 1u << kLabelOccluderLayer;
    // Shown levels start at 1 and the dressing index at 0, so level 1 passes 0.
    anchor->_onLevelShown.AddListener([self](int level) { DressForStar(self.Get(), level - 1); });
    auto* ai = go->AddComponent<AIMelee>();
    auto* battler = go->AddComponent<UnitBattler>();
    battler->behaviour = ai;
    battler->uiStats = anchor;
    auto* fightStance = go->AddComponent<FightStance>();
    // Stance, fighter and label are the same objects the battler uses, so FightStance comes last,
    // when they all exist.
    fightStance->stance = stance->transform();
    fightStance->fighter = ai;
    fightStance->label = anchor;
    fightStance->faceGap = kLaneFaceGap;
    return go;
}

GameObject* BuildDeathSplash(Transform* parent, int burst, float speed) {
    GameObject* go = GameObject::Create("Death Splash", parent);
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->burstCount = burst;
    particles->ReserveParticles(burst);
    particles->startLifetime = {0.5f, 0.8f};
    // Speeds run from 60% of the given value up to it: 3.5 gives 2.1 to 3.5.
    particles->startSpeed = {speed * 0.6f, speed};
    particles->startSize = {0.12f, 0.28f};
    particles->coneAngle = 70.0f;
    // Without the shader the splash is still built, with no material assigned.
    if (auto shader = engine::Shader::Find("Particles/Unlit"))
        particles->sharedMaterials = {std::make_shared<engine::Material>(shader, "death_splash")};
    return go;
}

}  // namespace

void RegisterLaneContent(engine::AssetDatabase& assets) {
    assets.RegisterTemplate(kMeleeLaneUnitTemplate, [](Transform* parent) { return BuildMeleeLaneUnit(parent); });
    // Index 0 is the larger, faster burst and index 1 the smaller drops, matching the order of
    // kDeathSplashTemplates.
    assets.RegisterTemplate(kDeathSplashTemplates[0],
                            [](Transform* parent) { return BuildDeathSplash(parent, 24, 3.5f); });
    assets.RegisterTemplate(kDeathSplashTemplates[1],
                            [](Transform* parent) { return BuildDeathSplash(parent, 14, 2.0f); });
    RegisterCatalogueModelIds(assets);
}

void ConfigureLaneUnitGenerator(UnitGenerator& generator, const engine::AssetDatabase& assets) {
    // The search includes inactive children, so calling this again on the same generator does not
    // add a second LaneEffects.
    if (!generator.GetComponentInChildren<LaneEffects>(true))
        GameObject::Create("LaneEffects", generator.transform())->AddComponent<LaneEffects>();
    generator._laneUnitBillets[UnitLaneBehaviourType::Melee] = assets.GetTemplate(kMeleeLaneUnitTemplate);
    // Emptied first so that a repeated call leaves two splashes, not four.
    generator.deathSplashes.clear();
    for (const char* name : kDeathSplashTemplates) generator.deathSplashes.push_back(assets.GetTemplate(name));
}

}  // namespace gumbrawl

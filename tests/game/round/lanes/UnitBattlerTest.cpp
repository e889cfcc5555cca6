/*
 * Checks a lane unit from spawning to removal: stats by level, agent speed, moving between lanes,
 * death, setup on the first frame, and walking to the opposite wall. The tests put units into a
 * shared kind of lane scene, then read the outcome from the unit, its AI, its agent and the lane's
 * own list. Time moves when a test steps scene.tw, so a check made before a step sees what the
 * call itself did, and one made after it sees the deferred work too.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "game/round/lanes/AIJustWalk.h"
#include "game/round/lanes/LaneUnitGenerator.h"
#include "tests/game/support/LaneTestScene.h"

namespace {

using namespace lanes_test;

class UnitBattlerTest : public ::testing::Test {
protected:
    // gtest constructs a new fixture for each test, so the scene is built anew and no test may
    // rely on units another one spawned.
    LaneScene scene;
};

TEST_F(UnitBattlerTest, LevelIsClampedAndScalesTheStats) {
    struct Case {
        int asked, level;
        float health;
        int siege;
    };
    // Requests outside 1 to 10 are pulled to the nearest end: 0 becomes 1 and 12 becomes 10. Both
    // stats are the base times the clamped level, so level 4 gives 4 * 100 health and 4 * 7 siege
    // damage.
    for (const Case& c : {Case{0, 1, 100, 7}, Case{1, 1, 100, 7}, Case{4, 4, 400, 28}, Case{10, 10, 1000, 70},
                          Case{12, 10, 1000, 70}}) {
        UnitBattler* unit =
            scene.Spawn(scene.Mid(), AllegianceType::PLAYER, scene.Data(), LaneScene::OnMid(3.0f), c.asked);
        EXPECT_EQ(unit->Level(), c.level) << c.asked;
        EXPECT_FLOAT_EQ(unit->AI()->Health()->MaxHealth(), c.health) << c.asked;
        EXPECT_EQ(unit->SiegeDamage(), c.siege) << c.asked;
    }
}

TEST_F(UnitBattlerTest, MovementSpeedSetsAgentSpeedAndTwiceTheAcceleration) {
    UnitBattler* unit = scene.Spawn(scene.Mid(), AllegianceType::PLAYER, scene.Data(), LaneScene::OnMid(3.0f));
    auto* agent = unit->GetComponent<engine::NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->speed(), 3.0f);
    EXPECT_FLOAT_EQ(agent->acceleration(), 6.0f);
}

TEST_F(UnitBattlerTest, ApplyingStatsAgainRestoresFullHealthAtTheNewMaximum) {
    UnitBattler* unit = LaneUnitGenerator::SpawnLaneUnit(*scene.generator, scene.Data(), LaneScene::OnMid(3.0f));
    auto* health = unit->AI()->Health();
    EXPECT_FLOAT_EQ(health->Health(), 100.0f);  // level 1 at spawn
    // The wound makes the later check meaningful: with 40 of 100 left, merely adding the 200
    // gained at level 3 would give 240, not the full 300.
    FixedHit hit(60.0f);
    health->TakeDamage(&hit);
    unit->Init();
    unit->SetLevel(3, true);
    EXPECT_FLOAT_EQ(health->MaxHealth(), 300.0f);
    EXPECT_FLOAT_EQ(health->Health(), 300.0f);
    EXPECT_TRUE(health->IsAlive());
}

TEST_F(UnitBattlerTest, PlacingOnASecondLaneLeavesTheFirst) {
    Lane* left = scene.lanes[0];
    Lane* mid = scene.Mid();
    // Counted before the spawn because the lane may already have listeners; the checks below
    // compare against this baseline.
    const size_t leftListeners = left->OnUnitAppears.Count();
    UnitBattler* unit = scene.Spawn(left, AllegianceType::PLAYER, scene.Data(), {layout::kLaneX[0], 0, 3.0f});
    EXPECT_EQ(left->CurrentUnits().size(), 1u);
    EXPECT_EQ(left->OnUnitAppears.Count(), leftListeners + 1);
    unit->PlaceOnLane(mid);
    EXPECT_TRUE(left->CurrentUnits().empty());
    // The unit's subscription has to go with it, or the old lane would keep notifying a unit that
    // has left.
    EXPECT_EQ(left->OnUnitAppears.Count(), leftListeners);
    ASSERT_EQ(mid->CurrentUnits().size(), 1u);
    EXPECT_EQ(mid->CurrentUnits()[0].Get(), unit);
    EXPECT_EQ(unit->CurrentLane(), mid);
    // The behaviour keeps its own lane and end point, so both must follow the move; otherwise the
    // unit would still head for the left lane's wall.
    EXPECT_EQ(Melee(unit)->CurrentBehaviourLane(), mid);
    EXPECT_EQ(Melee(unit)->endPoint, mid->EnemyWallPoint());
}

TEST_F(UnitBattlerTest, ADeadUnitAnnouncesOnceAndIsGoneFromTheLaneNextFrame) {
    UnitBattler* unit = scene.Spawn(scene.Mid(), AllegianceType::ENEMY, scene.Data(), LaneScene::OnMid(10.0f));
    // The raw pointer dangles once the unit is destroyed, so after the step only this reference is
    // asked whether it still exists.
    engine::Ref<UnitBattler> ref(unit);
    std::vector<UnitBattler*> deaths;
    unit->OnDeath.Add([&](UnitBattler* b) { deaths.push_back(b); });
    const size_t before = scene.generator->rootForLaneUnits->transform()->childCount();
    FixedHit lethal(500.0f);
    unit->AI()->Health()->TakeDamage(&lethal);
    // The dead unit still exists here, so a second hit can reach it; a repeated announcement would
    // show as two entries in deaths.
    unit->AI()->Health()->TakeDamage(&lethal);
    EXPECT_EQ(deaths, std::vector<UnitBattler*>{unit});
    EXPECT_EQ(scene.Mid()->CurrentUnits().size(), 1u);  // destruction waits for the frame's end
    scene.tw.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(scene.Mid()->CurrentUnits().empty());
    EXPECT_EQ(scene.generator->rootForLaneUnits->transform()->childCount(), int(before) - 1);
    EXPECT_TRUE(scene.playerDamage.empty());
    EXPECT_TRUE(scene.enemyDamage.empty());
}

TEST_F(UnitBattlerTest, AHandPlacedUnitSetsItselfUpOnItsFirstFrame) {
    auto& w = scene.tw.world();
    w.BeginBuild();
    engine::GameObject* go =
        engine::Instantiate(kMeleeLaneUnitTemplate, scene.generator->rootForLaneUnits->transform());
    engine::Instantiate("model_swords", go->transform());
    go->transform()->SetPosition(LaneScene::OnMid(8.0f));
    auto* unit = go->GetComponent<UnitBattler>();
    // These fields are filled before the first step, which is when the unit reads them.
    unit->isSelfInit = true;
    unit->unitData = scene.Data();
    unit->currentLane = scene.Mid();
    unit->SetEditorAllegiance(AllegianceType::ENEMY);
    w.EndBuild();
    // Ending the build does not enter the unit in its lane; that happens in the step below.
    EXPECT_TRUE(scene.Mid()->CurrentUnits().empty());
    scene.tw.Step();
    ASSERT_EQ(scene.Mid()->CurrentUnits().size(), 1u);
    EXPECT_TRUE(unit->isInitialized);
    EXPECT_EQ(unit->SiegeDamage(), 7);  // base stats, no star scaling
    EXPECT_FLOAT_EQ(unit->AI()->Health()->MaxHealth(), 100.0f);
    EXPECT_EQ(Melee(unit)->allegianceToKill, AllegianceType::PLAYER);
}

TEST_F(UnitBattlerTest, AJustWalkUnitWalksToTheOppositeWallPastOpponents) {
    // A lane template with the minimal behaviour instead of the melee one.
    scene.generator->_laneUnitBillets[UnitLaneBehaviourType::Melee] =
        std::make_shared<engine::Template>("walker", [](engine::Transform* parent) {
            auto* go = engine::GameObject::Create("Walker", parent);
            go->AddComponent<engine::NavMeshAgent>()->SetRadius(0.4f);
            go->AddComponent<engine::CapsuleCollider>();
            go->AddComponent<Tovik::HealthSystem::HealthSystem>();
            auto* walk = go->AddComponent<AIJustWalk>();
            go->AddComponent<UnitBattler>()->behaviour = walk;
            return go;
        });
    engine::Ref<UnitBattler> enemy =
        scene.Spawn(scene.Mid(), AllegianceType::ENEMY, scene.Data(), LaneScene::OnMid(20.0f));
    auto* walk = dynamic_cast<AIJustWalk*>(enemy->AI());
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->targetLaneEnd, scene.Mid()->PlayerWallPoint());
    EXPECT_EQ(walk->targetPoint, walk->targetLaneEnd);
    EXPECT_EQ(walk->CurrentBehaviourLane(), nullptr);  // it keeps no lane
    scene.tw.StepSeconds(3.0);
    ASSERT_TRUE(enemy);
    // Three seconds at 3 m/s from z = 20 would reach 11; speeding up at 6 m/s² costs about 0.75 m,
    // so 13 leaves some slack.
    EXPECT_LT(enemy->transform()->position().z, 13.0f);  // 3 m/s towards the player's wall
    UnitBattler* player = scene.Spawn(scene.Mid(), AllegianceType::PLAYER, scene.Data(), LaneScene::OnMid(2.0f));
    // The same template on the player's side gets the other wall, so the target follows from
    // allegiance.
    EXPECT_EQ(dynamic_cast<AIJustWalk*>(player->AI())->targetLaneEnd, scene.Mid()->EnemyWallPoint());
}

}  // namespace

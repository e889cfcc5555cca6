#include <gtest/gtest.h>

#include "tests/game/support/LaneTestScene.h"

namespace {

using namespace lanes_test;

// Whole fights on a real lane: navmesh walking, collider triggers and the
// class models' own attack animations landing the blows.
class LaneScenario : public ::testing::Test {
protected:
    LaneScene scene;
};

TEST_F(LaneScenario, FiveAgainstFiveFightUntilOneSideIsGone) {
    Lane* lane = scene.Mid();
    UnitStats s = BaseStats();
    s.healthMax = 60;
    s.damageToUnits = 12;
    s.movementSpeed = 2.5f;
    auto data = scene.Data(s);
    std::vector<engine::Ref<UnitBattler>> units;
    int deaths[3] = {0, 0, 0};
    float damageDealt = 0;
    auto hook = [&](UnitBattler* u) {
        units.emplace_back(u);
        u->OnDeath.Add([&deaths](UnitBattler* b) { ++deaths[int(b->Allegiance())]; });
        u->AI()->Health()->OnDamageApplied.Add(
            [&damageDealt](Tovik::HealthSystem::DamageArgs& a) { damageDealt += a.Damage; });
    };
    for (int i = 0; i < 5; ++i) {
        // Player units at the lane's start, spread across it; a stronger last one decides the fight.
        const glm::vec3 at = {layout::kLaneX[1] + (float(i) - 2.0f) * 0.5f, 0.0f, 1.5f + 0.3f * float(i % 2)};
        hook(scene.Spawn(lane, AllegianceType::PLAYER, data, at, i == 4 ? 3 : 1));
        lane->GenerateEnemyUnit(data, 1);
        hook(lane->CurrentUnits().back().Get());
    }
    ASSERT_EQ(scene.Count(lane, AllegianceType::PLAYER), 5);
    ASSERT_EQ(scene.Count(lane, AllegianceType::ENEMY), 5);

    float seconds = 0;
    while (scene.Count(lane, AllegianceType::PLAYER) > 0 && scene.Count(lane, AllegianceType::ENEMY) > 0 &&
           seconds < 60.0f) {
        scene.tw.Step();
        seconds += 1.0f / 60.0f;
    }
    const int players = scene.Count(lane, AllegianceType::PLAYER), enemies = scene.Count(lane, AllegianceType::ENEMY);
    EXPECT_TRUE(players == 0 || enemies == 0) << players << " vs " << enemies << " after " << seconds << " s";
    EXPECT_GT(players + enemies, 0);
    // Every unit missing from the lane died (none reached a wall while opponents stood in its way).
    EXPECT_EQ(deaths[int(AllegianceType::PLAYER)], 5 - players);
    EXPECT_EQ(deaths[int(AllegianceType::ENEMY)], 5 - enemies);
    EXPECT_TRUE(scene.playerDamage.empty());
    EXPECT_TRUE(scene.enemyDamage.empty());
    EXPECT_GT(damageDealt, 0.0f);
    int alive = 0;
    for (const auto& u : units) alive += u ? 1 : 0;
    EXPECT_EQ(alive, players + enemies);  // the dead were destroyed
    // The fight happened mid-lane, not at a wall.
    for (const auto& u : units)
        if (u) {
            EXPECT_LT(u->transform()->position().z, layout::kEnemyLaneEndZ - 1.0f);
        }
}

TEST_F(LaneScenario, ALoneUnitWalksToTheFarWallAnnouncesAndStrikes) {
    Lane* lane = scene.lanes[0];
    engine::Ref<UnitBattler> unit =
        scene.Spawn(lane, AllegianceType::PLAYER, scene.Data(), layout::LaneInputCell(0), 2);  // siege 14
    float announcedAtZ = 0, seconds = 0;
    bool struck = false;
    scene.round->OnEnemyDamageExpected.Add([&](int, UnitBattler* u) { announcedAtZ = u->transform()->position().z; });
    scene.round->OnEnemyDamageRequested.Add([&](int, UnitBattler* u) {
        struck = true;
        EXPECT_TRUE(u->AI()->Health()->God());
    });
    while (!struck && seconds < 20.0f) {
        scene.tw.Step();
        seconds += 1.0f / 60.0f;
    }
    ASSERT_TRUE(struck);
    // 26 m at 3 m/s, then one attack.
    EXPECT_GT(seconds, 8.0f);
    ASSERT_EQ(scene.expected.size(), 1u);
    EXPECT_EQ(scene.expected[0].first, 14);
    EXPECT_GT(announcedAtZ, layout::kEnemyLaneEndZ - 1.0f);
    ASSERT_EQ(scene.enemyDamage.size(), 1u);
    EXPECT_EQ(scene.enemyDamage[0].first, 14);
    EXPECT_TRUE(scene.playerDamage.empty());
    EXPECT_TRUE(lane->CurrentUnits().empty());
    scene.tw.Step();
    EXPECT_FALSE(unit);
}

}  // namespace

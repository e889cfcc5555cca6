/*
 * Puts units on the lanes of a real scene and checks how they appear, reach a wall and are
 * removed, along with the finisher camera and the death splashes. Enemies come through the lane's
 * own GenerateEnemyUnit, while the other units are placed by the scene or the generator. A unit's
 * removal takes effect at the end of the frame, so the tests step the world before they look for
 * it to be gone. Where a unit may be destroyed meanwhile, it is held by a Ref, which then reads as
 * none.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/ParticleSystem.h"
#include "game/round/lanes/LaneEnd.h"
#include "game/round/lanes/LaneUnitGenerator.h"
#include "tests/game/support/LaneTestScene.h"

namespace {

using namespace lanes_test;

class LaneTest : public ::testing::Test {
protected:
    LaneScene scene;

    // Finds the splashes by looking for particle systems on the root objects of the active scene;
    // one placed under a parent would not be counted. It searches anew at each call, so splashes
    // that have been destroyed drop out.
    std::vector<engine::ParticleSystem*> Splashes() {
        std::vector<engine::ParticleSystem*> out;
        for (const auto& root : scene.tw.world().activeScene()->roots())
            if (auto* p = root->GetComponent<engine::ParticleSystem>()) out.push_back(p);
        return out;
    }
};

TEST_F(LaneTest, AnEnemyAppearsAtTheSpawnPointWithItsRotationAndIsAnnounced) {
    Lane* lane = scene.lanes[2];
    std::vector<UnitBattler*> appeared;
    // Added before the enemy is generated, as the announcement is made during that call. The list
    // must then hold the unit exactly once.
    lane->OnUnitAppears.Add([&](UnitBattler* u) { appeared.push_back(u); });
    lane->GenerateEnemyUnit(scene.Data(), 4);
    ASSERT_EQ(lane->CurrentUnits().size(), 1u);
    UnitBattler* unit = lane->CurrentUnits()[0].Get();
    EXPECT_EQ(appeared, std::vector<UnitBattler*>{unit});
    EXPECT_EQ(unit->Allegiance(), AllegianceType::ENEMY);
    EXPECT_EQ(unit->Level(), 4);
    EXPECT_EQ(unit->CurrentLane(), lane);
    const glm::vec3 p = unit->transform()->position();
    EXPECT_NEAR(p.x, layout::kLaneX[2], 1e-3f);
    EXPECT_NEAR(p.z, layout::kEnemySpawnZ, 1e-3f);
    const glm::quat spawnRotation = lane->enemySpawnPoint->rotation();
    // A quaternion and its negative are the same rotation, so a dot product of either 1 or -1
    // means the two are equal.
    EXPECT_NEAR(std::abs(glm::dot(unit->transform()->rotation(), spawnRotation)), 1.0f, 1e-4f);
    EXPECT_LT(unit->transform()->forward().z, -0.99f);
    EXPECT_EQ(unit->transform()->parent(), scene.generator->rootForLaneUnits->transform());
}

TEST_F(LaneTest, AClassWithAnUndefinedBehaviourGetsTheMeleeTemplate) {
    // Set before the spawn, since the template is chosen by the behaviour type at that moment.
    scene.meta->behaviourType = UnitLaneBehaviourType::Undefined;
    UnitBattler* unit = LaneUnitGenerator::SpawnLaneUnit(*scene.generator, scene.Data(), LaneScene::OnMid(5.0f));
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(Melee(unit), nullptr);
    EXPECT_NE(unit->GetComponentInChildren<engine::Animator>(), nullptr);  // the class model under it
}

TEST_F(LaneTest, WipeOnAnEmptyLaneDoesNothing) {
    Lane* lane = scene.Mid();
    lane->Wipe();
    scene.tw.Step();
    EXPECT_TRUE(lane->CurrentUnits().empty());
    EXPECT_EQ(scene.generator->rootForLaneUnits->transform()->childCount(), 0);
}

TEST_F(LaneTest, WipeRemovesEveryUnitOfTheLaneOnly) {
    for (int i = 0; i < 3; ++i) scene.Mid()->GenerateEnemyUnit(scene.Data(), 1);
    // A player unit among the enemies: the wipe has to take both sides.
    scene.Spawn(scene.Mid(), AllegianceType::PLAYER, scene.Data(), LaneScene::OnMid(2.0f));
    scene.lanes[0]->GenerateEnemyUnit(scene.Data(), 1);
    scene.Mid()->Wipe();
    // Until the step the wiped units are still listed, so code that reads CurrentUnits in the same
    // frame meets them.
    EXPECT_EQ(scene.Mid()->CurrentUnits().size(), 4u);  // gone at the end of the frame
    scene.tw.Step();
    EXPECT_TRUE(scene.Mid()->CurrentUnits().empty());
    EXPECT_EQ(scene.lanes[0]->CurrentUnits().size(), 1u);
}

TEST_F(LaneTest, LaneEndsTakeOnlyTheUnitsOfTheirSide) {
    // The player unit starts behind its own lane end and walks through it;
    // the enemy walks into it (separate lanes, so they never meet).
    engine::Ref<UnitBattler> player =
        scene.Spawn(scene.lanes[0], AllegianceType::PLAYER, scene.Data(), {layout::kLaneX[0], 0.0f, -0.8f});
    engine::Ref<UnitBattler> enemy =
        scene.Spawn(scene.Mid(), AllegianceType::ENEMY, scene.Data(), LaneScene::OnMid(3.0f));
    bool enemyAtWall = false;
    // At 60 steps a second this allows three seconds. The ref is tested before use because the
    // unit may be destroyed on the way, and the loop stops on the first frame at the wall, before
    // the strike.
    for (int i = 0; i < 180 && !enemyAtWall; ++i) {
        scene.tw.Step();
        enemyAtWall = enemy && Melee(enemy.Get())->IsAtWall();
    }
    EXPECT_TRUE(enemyAtWall);
    EXPECT_TRUE(enemy->AI()->Health()->God());
    // One more second lets the enemy's strike land and carries the player unit well past its own
    // lane end.
    scene.tw.StepSeconds(1.0);
    ASSERT_TRUE(player);
    EXPECT_GT(player->transform()->position().z, layout::kPlayerLaneEndZ + 1.0f);
    EXPECT_FALSE(Melee(player.Get())->IsAtWall());
    EXPECT_TRUE(scene.expected.empty());
    EXPECT_EQ(scene.playerDamage, std::vector<int>{7});  // the enemy struck the player's wall
}

TEST_F(LaneTest, FinisherCameraIsInactiveUntilAskedFor) {
    Lane* lane = scene.Mid();
    ASSERT_TRUE(lane->finisherCamera);
    EXPECT_FALSE(lane->finisherCamera->activeSelf());
    lane->SetFinisherCameraActive(true);
    // Checks the whole hierarchy, since a camera switched on under an inactive parent would still
    // show nothing.
    EXPECT_TRUE(lane->finisherCamera->activeInHierarchy());
    lane->SetFinisherCameraActive(false);
    EXPECT_FALSE(lane->finisherCamera->activeSelf());
}

TEST_F(LaneTest, ASplashTakesTheSkinColoursAndGoesAfterItsLifetime) {
    UnitBattler* unit = scene.Spawn(scene.Mid(), AllegianceType::ENEMY, scene.Data(), LaneScene::OnMid(10.0f));
    engine::MaterialPtr skin = unit->SkinMaterial();
    ASSERT_TRUE(skin);
    const engine::Color a = skin->GetColor("_StartColor"), b = skin->GetColor("_EndColor");
    // The colours have to differ, in red above all, because the mix is worked out below by
    // dividing by the red span.
    ASSERT_NE(a, b);
    const glm::vec3 at = unit->transform()->position();
    // Each splash picks its own mix and rotation, so twenty of them sample the ranges instead of a
    // single lucky value.
    for (int i = 0; i < 20; ++i) LaneUnitGenerator::RequestDeathSplash(*scene.generator, unit);
    auto splashes = Splashes();
    ASSERT_EQ(splashes.size(), 20u);
    float lifetime = 0;
    for (engine::ParticleSystem* p : splashes) {
        EXPECT_NEAR(p->transform()->position().y, at.y + 0.1f, 1e-4f);
        // startColor = mix(a, b, t) for one t in [0, 1], the same on every channel.
        const engine::Color c = p->startColor;
        // Undoes the mix on the red channel. With a.r 0.2, b.r 0.6 and c.r 0.3, t is 0.1 / 0.4 =
        // 0.25, and green and blue must then lie at the same quarter.
        const float t = (c.r - a.r) / (b.r - a.r);
        EXPECT_GE(t, -1e-4f);
        EXPECT_LE(t, 1.0f + 1e-4f);
        EXPECT_NEAR(c.g, a.g + (b.g - a.g) * t, 1e-4f);
        EXPECT_NEAR(c.b, a.b + (b.b - a.b) * t, 1e-4f);
        EXPECT_GE(p->startRotation.min, -180.0f);
        EXPECT_LE(p->startRotation.min, 180.0f);
        EXPECT_GT(p->particleCount(), 0);
        lifetime = std::max(lifetime, p->startLifetime.max);
    }
    // Stops about two steps short of the longest lifetime: for 1 s that is 18 steps of 0.05 s, or
    // 0.9 s, with all splashes still there. Four more steps reach 1.1 s, when all must be gone.
    scene.tw.StepWith(0.05f, int(lifetime / 0.05f) - 2);
    EXPECT_EQ(Splashes().size(), 20u);
    scene.tw.StepWith(0.05f, 4);
    EXPECT_TRUE(Splashes().empty());

    // Neither a null unit nor an empty list of splash templates makes a splash. The one check at
    // the end covers both calls.
    LaneUnitGenerator::RequestDeathSplash(*scene.generator, nullptr);
    scene.generator->deathSplashes.clear();
    LaneUnitGenerator::RequestDeathSplash(*scene.generator, unit);
    EXPECT_TRUE(Splashes().empty());
}

}  // namespace

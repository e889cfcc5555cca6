// Lane units handed out by the round's template reserve: a unit spawned while
// another of its kind dies mid-fight starts as a fresh one, and the dead
// unit's refs read as none.
#include <gtest/gtest.h>

#include "engine/scene/TemplateReserve.h"
#include "game/round/lanes/UnitAnimator.h"
#include "tests/game/support/LaneTestScene.h"

namespace {

using namespace lanes_test;

struct LaneUnitReserve : ::testing::Test {
    LaneScene scene;
    engine::TemplateReserve& reserve() { return scene.tw.world().Service<engine::TemplateReserve>(); }
    engine::TemplateRef Billet() const { return scene.generator->_laneUnitBillets.at(UnitLaneBehaviourType::Melee); }
};

TEST_F(LaneUnitReserve, AUnitSpawnedAfterOneDiesMidAttackStartsFresh) {
    // Built without a reserve: what a fresh unit looks like.
    UnitBattler* fresh = scene.Spawn(scene.Mid(), AllegianceType::PLAYER, scene.Data(), LaneScene::OnMid(2.0f));
    const size_t freshComponents = fresh->gameObject()->components().size();
    const int freshChildren = fresh->transform()->childCount();
    scene.generator->DespawnUnit(fresh);
    scene.tw.Step();

    scene.generator->ReserveRoundUnits({UnitClass::Swords});
    const size_t waiting = reserve().Available(Billet());
    ASSERT_GT(waiting, 2u);

    UnitBattler* fighter = scene.Spawn(scene.Mid(), AllegianceType::PLAYER, scene.Data(), LaneScene::OnMid(2.0f));
    UnitBattler* foe = scene.Spawn(scene.Mid(), AllegianceType::ENEMY, scene.Data(), LaneScene::OnMid(3.0f));
    EXPECT_EQ(reserve().Available(Billet()), waiting - 2) << "both came from the reserve";
    auto* animator = fighter->GetComponent<UnitAnimator>();
    ASSERT_TRUE(scene.tw.StepUntil([&] { return animator->IsAttacking(); }, 600)) << "the two never fought";
    FixedHit hit(30.0f);
    fighter->AI()->Health()->TakeDamage(&hit);  // hurt: a flash routine runs
    engine::Ref<UnitBattler> oldFighter(fighter);
    engine::Ref<UnitAnimator> oldAnimator(animator);
    FixedHit lethal(10000.0f);
    fighter->AI()->Health()->TakeDamage(&lethal);
    foe->AI()->Health()->TakeDamage(&lethal);  // nobody left for the next one to fight at once
    scene.tw.Step();
    EXPECT_FALSE(oldFighter) << "a dead unit's refs read as none";
    EXPECT_FALSE(oldAnimator);

    UnitBattler* next = scene.Spawn(scene.Mid(), AllegianceType::PLAYER, scene.Data(), LaneScene::OnMid(2.0f), 2);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(oldFighter) << "the new unit is not the dead one come back";
    EXPECT_EQ(reserve().Available(Billet()), waiting - 3);
    EXPECT_EQ(next->Level(), 2);
    EXPECT_EQ(next->Allegiance(), AllegianceType::PLAYER);
    EXPECT_FLOAT_EQ(next->AI()->Health()->MaxHealth(), 200.0f);
    EXPECT_FLOAT_EQ(next->AI()->Health()->Health(), 200.0f);
    EXPECT_TRUE(next->AI()->Health()->IsAlive());
    EXPECT_FALSE(next->GetComponent<UnitAnimator>()->IsAttacking());
    EXPECT_EQ(next->gameObject()->components().size(), freshComponents);
    EXPECT_EQ(next->transform()->childCount(), freshChildren) << "one class model, one of everything";
    EXPECT_EQ(next->transform()->parent(), scene.generator->rootForLaneUnits->transform());
    EXPECT_TRUE(next->gameObject()->activeInHierarchy());
}

}  // namespace

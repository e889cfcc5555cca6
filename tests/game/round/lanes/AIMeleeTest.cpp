/*
 * Checks a melee unit's life on a lane: choosing a target, striking it, reaching the far wall and
 * dying. LaneScene spawns units with given stats at given distances, and spawning runs the first
 * target search at once, while later searches need time to pass. A blow lands when the attack
 * event fires; most tests fire it by hand to control the moment, and the wall tests wait for the
 * animation clip to do it. Damage to the walls is collected in the scene's lists, which the tests
 * compare with the unit's siege damage.
 */
#include <gtest/gtest.h>
#include <ostream>

#include <cmath>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "game/round/board/BlinkRenderer.h"
#include "game/ui/RandomSound.h"
#include "game/ui/SoundManager.h"
#include "support/CaseName.h"
#include "tests/game/support/LaneTestScene.h"

namespace {

using namespace lanes_test;

// Works on a copy of the stats, so the caller's stay as they were. With no walking, the distances
// a test sets up still hold after time has passed.
UnitStats Rooted(UnitStats s = BaseStats()) {
    s.movementSpeed = 0;  // stands where it is put
    return s;
}

class AIMeleeTest : public ::testing::Test {
protected:
    LaneScene scene;
};

struct ReachCase {
    float distance;
    bool attacks;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << "distance " << c.distance; }

class AIMeleeReach : public ::testing::TestWithParam<ReachCase> {
protected:
    LaneScene scene;
};

TEST_P(AIMeleeReach, AttacksWithinReachBoundaryIncludedElseWalksToTarget) {
    const ReachCase c = GetParam();
    auto data = scene.Data(Rooted());
    // The target is spawned first, because the attacker searches as soon as it is placed and would
    // otherwise find an empty lane.
    UnitBattler* target = scene.Spawn(scene.Mid(), AllegianceType::ENEMY, data, LaneScene::OnMid(5.0f + c.distance));
    UnitBattler* attacker = scene.Spawn(scene.Mid(), AllegianceType::PLAYER, data, LaneScene::OnMid(5.0f));
    AIMelee* ai = Melee(attacker);
    // The two cases, 2.0 and 2.01, only lie on either side of the boundary if the reach is exactly
    // 2.
    ASSERT_FLOAT_EQ(ai->attackDist, 2.0f);
    // The first search ran on placement.
    EXPECT_EQ(ai->enemy.Get(), target);
    EXPECT_EQ(ai->animator->IsAttacking(), c.attacks);
    EXPECT_EQ(ai->navAgent->isStopped(), c.attacks);
    if (!c.attacks) {
        // Out of reach, the unit heads for the target itself and not for the end of the lane.
        EXPECT_NEAR(ai->targetPoint.z, target->transform()->position().z, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Boundary, AIMeleeReach, ::testing::Values(ReachCase{2.0f, true}, ReachCase{2.01f, false}),
                         testing_support::NameFromPrintTo());

TEST_F(AIMeleeTest, SwitchesToANearerOpponentWithinOneSearchInterval) {
    auto data = scene.Data(Rooted());
    UnitBattler* far = scene.Spawn(scene.Mid(), AllegianceType::ENEMY, data, LaneScene::OnMid(6.8f));
    UnitBattler* attacker = scene.Spawn(scene.Mid(), AllegianceType::PLAYER, data, LaneScene::OnMid(5.0f));
    AIMelee* ai = Melee(attacker);
    EXPECT_EQ(ai->enemy.Get(), far);
    // The new opponent is 1.2 away and the old one 1.8. Both are within the reach of 2, so the
    // switch is decided by nearness alone.
    UnitBattler* near = scene.Spawn(scene.Mid(), AllegianceType::ENEMY, data, LaneScene::OnMid(6.2f));
    // Searches are 0.2 s apart, so the old target must still be held at 0.19 s and be replaced by
    // 0.21 s.
    scene.tw.StepWith(0.01f, 19);  // 0.19 s: no search since the arrival
    EXPECT_EQ(ai->enemy.Get(), far);
    scene.tw.StepWith(0.01f, 2);  // 0.21 s
    EXPECT_EQ(ai->enemy.Get(), near);
    EXPECT_TRUE(ai->animator->IsAttacking());
}

// The round's sound manager over a scratch settings folder.
struct ScratchSound {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "gumbrawl_lanes_sound";
    SoundManager* sound = nullptr;
    ScratchSound() {
        std::filesystem::create_directories(folder);
        // The path is redirected and the settings store reset before the sound manager is created,
        // so the manager starts from the scratch folder.
        engine::SetPersistentDataPathOverride(folder);
        engine::SettingsStore::ResetDefault();
        sound = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
        std::vector<engine::AudioClipPtr> clips;
        for (int i = 0; i < 8; ++i)
            clips.push_back(std::make_shared<engine::AudioClip>("strike", 44100, std::vector<float>(10, 0.1f)));
        sound->_strikeSounds = std::make_shared<RandomSound>(clips);
    }
    ~ScratchSound() {
        engine::SettingsStore::ResetDefault();
        engine::SetPersistentDataPathOverride(std::nullopt);
        // The folder goes last, once the store has been reset and the data path no longer points
        // to it.
        std::filesystem::remove_all(folder);
    }
    // Uses the position in the clip list as the count of strikes played; with eight clips, the two
    // blows of the test stay well within the list.
    int strikes() const { return sound->_strikeSounds->currentIndex; }
};

TEST_F(AIMeleeTest, ABlowLandingAfterTheTargetLeftReachDealsNoDamageButSoundsItsStrike) {
    // Created in the test body, when the fixture's world already exists, because its constructor
    // creates a game object.
    ScratchSound sound;
    auto data = scene.Data(Rooted());
    UnitBattler* target = scene.Spawn(scene.Mid(), AllegianceType::ENEMY, data, LaneScene::OnMid(6.5f));
    UnitBattler* attacker = scene.Spawn(scene.Mid(), AllegianceType::PLAYER, data, LaneScene::OnMid(5.0f));
    AIMelee* ai = Melee(attacker);
    ASSERT_TRUE(ai->animator->IsAttacking());
    ASSERT_TRUE(ai->attackTrigger);
    auto* health = target->AI()->Health();

    ai->attackTrigger->AttackTrigger();  // in reach: one hit of damageToUnits
    EXPECT_FLOAT_EQ(health->Health(), 90.0f);

    target->transform()->SetPosition(LaneScene::OnMid(7.2f));  // 2.2 away, before the next search
    // The agent is moved along with the transform, so both agree on where the target stands.
    target->GetComponent<engine::NavMeshAgent>()->Warp(LaneScene::OnMid(7.2f));
    // No time has passed, so the attacker still holds this target. The blow therefore has to
    // measure the distance again when it lands: 2.2 is beyond the reach of 2 and the health stays
    // at 90.
    ai->attackTrigger->AttackTrigger();
    EXPECT_FLOAT_EQ(health->Health(), 90.0f);
    EXPECT_EQ(ai->enemy.Get(), target);  // still the target until the next search
    EXPECT_EQ(sound.strikes(), 2);       // both blows made their sound
}

TEST_F(AIMeleeTest, AHitFlashesTheTargetWhiteForATenthOfASecond) {
    auto data = scene.Data(Rooted());
    UnitBattler* target = scene.Spawn(scene.Mid(), AllegianceType::ENEMY, data, LaneScene::OnMid(6.5f));
    UnitBattler* attacker = scene.Spawn(scene.Mid(), AllegianceType::PLAYER, data, LaneScene::OnMid(5.0f));
    // Firing the event directly makes the flash start at a known moment, with no need to wait for
    // the attack clip.
    Melee(attacker)->attackTrigger->AttackTrigger();
    auto* blinker = target->GetComponentInChildren<BlinkRenderer>(true);
    ASSERT_NE(blinker, nullptr);
    EXPECT_TRUE(blinker->IsBlinking());
    auto* attackerBlinker = attacker->GetComponentInChildren<BlinkRenderer>(true);
    EXPECT_TRUE(!attackerBlinker || !attackerBlinker->IsBlinking());  // it was not hit
    // Four steps end at 0.08 s, inside the flash, and two more at 0.12 s, just after it.
    scene.tw.StepWith(0.02f, 4);
    EXPECT_TRUE(blinker->IsBlinking());
    scene.tw.StepWith(0.02f, 2);
    EXPECT_FALSE(blinker->IsBlinking());
}

TEST_F(AIMeleeTest, NoOpponentWalksToTheFarWallAndStopsAttackingOnEverySearch) {
    UnitBattler* unit = scene.Spawn(scene.Mid(), AllegianceType::PLAYER, scene.Data(), LaneScene::OnMid(3.0f));
    AIMelee* ai = Melee(unit);
    EXPECT_EQ(ai->enemy.Get(), nullptr);
    EXPECT_EQ(ai->endPoint, scene.Mid()->EnemyWallPoint());
    EXPECT_FALSE(ai->animator->IsAttacking());
    // One second covers several search intervals, so the unit has looked for an opponent
    // repeatedly and found none each time.
    scene.tw.StepWith(0.05f, 20);
    EXPECT_FALSE(ai->animator->IsAttacking());
    // Full speed would bring it from 3 to about 6; asking for only half of that distance leaves
    // room for a slower start.
    EXPECT_GT(unit->transform()->position().z, 4.5f);  // walked about 3 m/s for 1 s
    EXPECT_FALSE(ai->navAgent->isStopped());

    // The lane still holds the player unit, so this one has an opponent; its end point is the
    // player's wall all the same.
    UnitBattler* enemyUnit = scene.Spawn(scene.Mid(), AllegianceType::ENEMY, scene.Data(), LaneScene::OnMid(10.0f));
    EXPECT_EQ(Melee(enemyUnit)->endPoint, scene.Mid()->PlayerWallPoint());
    EXPECT_EQ(Melee(enemyUnit)->allegianceToKill, AllegianceType::PLAYER);
}

TEST_F(AIMeleeTest, StatsSetReachDamageAndAttackTime) {
    UnitStats s = BaseStats();
    s.attackSpeed = 2.0f;
    UnitBattler* unit = scene.Spawn(scene.Mid(), AllegianceType::PLAYER, scene.Data(s), LaneScene::OnMid(3.0f), 3);
    AIMelee* ai = Melee(unit);
    // Attack time is the inverse of attack speed: two attacks per second give 0.5 s each.
    EXPECT_FLOAT_EQ(ai->attackTime, 0.5f);
    EXPECT_FLOAT_EQ(ai->Damage(), 30.0f);  // 10 x row 2 (level 3)
    // The reach is also kept squared, 2 x 2 = 4, and must follow whenever the reach changes.
    EXPECT_FLOAT_EQ(ai->attackDistSqr, 4.0f);
    EXPECT_FLOAT_EQ(ai->animator->animator()->GetFloat("AttackSpeed"), 2.0f);

    // An attack speed of zero is a valid input: the floating-point division 1 / 0 gives infinity,
    // meaning that the next attack never comes due.
    s.attackSpeed = 0;
    UnitBattler* frozen = scene.Spawn(scene.Mid(), AllegianceType::PLAYER, scene.Data(s), LaneScene::OnMid(4.0f));
    EXPECT_TRUE(std::isinf(Melee(frozen)->attackTime));
}

TEST_F(AIMeleeTest, AFacingTweenWithInfiniteAttackTimeNeverCompletes) {
    UnitStats s = Rooted();
    s.attackSpeed = 0;
    auto data = scene.Data(s);
    scene.Spawn(scene.Mid(), AllegianceType::ENEMY, data, LaneScene::OnMid(4.0f));
    // The enemy is 1.5 away, within reach, but on the side opposite to the player's walking
    // direction, so the unit has to turn and a facing tween is started.
    UnitBattler* unit = scene.Spawn(scene.Mid(), AllegianceType::PLAYER, scene.Data(s), LaneScene::OnMid(5.5f));
    AIMelee* ai = Melee(unit);
    ASSERT_TRUE(ai->seqRotateToEnemy.IsValid());
    scene.tw.StepWith(0.1f, 30);
    EXPECT_TRUE(ai->seqRotateToEnemy.IsValid());
    EXPECT_FALSE(ai->seqRotateToEnemy.IsComplete());
    // Arithmetic with an infinite duration can produce NaN, which would spread into the rotation
    // and from there into whatever uses it, so each component is checked.
    const glm::quat q = unit->transform()->rotation();
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
}

struct WallCase {
    AllegianceType side;
    float z;  // where it stands when it reaches its wall
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << (c.side == AllegianceType::PLAYER ? "player" : "enemy"); }

class AIMeleeWall : public ::testing::TestWithParam<WallCase> {
protected:
    LaneScene scene;
};

TEST_P(AIMeleeWall, AtTheWallItIsImmortalAndStrikesOnlyOnItsNextAttackEvent) {
    const WallCase c = GetParam();
    const bool player = c.side == AllegianceType::PLAYER;
    UnitBattler* unit = scene.Spawn(scene.Mid(), c.side, scene.Data(Rooted()), LaneScene::OnMid(c.z), 2);
    AIMelee* ai = Melee(unit);
    // The unit is destroyed before the test ends. The reference turns false at that point, whereas
    // the plain pointer would dangle.
    engine::Ref<UnitBattler> ref(unit);
    // The amounts announced and dealt below are compared with 14, so the value for level 2 is
    // fixed here first.
    ASSERT_EQ(unit->SiegeDamage(), 14);

    // The unit is rooted and cannot walk to the wall, so its arrival is reported by hand.
    unit->LaneEndReached();
    EXPECT_TRUE(ai->Health()->God());
    EXPECT_EQ(scene.Count(scene.Mid(), c.side), 0);  // off the lane: no target, no searching
    EXPECT_FALSE(ai->seqTargetUpdate.IsValid());
    EXPECT_TRUE(ai->animator->IsAttacking());
    // Only a player unit announces, at once.
    ASSERT_EQ(scene.expected.size(), player ? 1u : 0u);
    if (player) {
        EXPECT_EQ(scene.expected[0], std::make_pair(14, unit));
    }
    unit->LaneEndReached();  // a second report is not a second strike
    EXPECT_EQ(scene.expected.size(), player ? 1u : 0u);

    FixedHit lethal(1000.0f);
    ai->Health()->TakeDamage(&lethal);
    EXPECT_TRUE(ai->Health()->IsAlive());
    EXPECT_FLOAT_EQ(ai->seqRotateToEnemy.Duration(), 0.5f);  // turns to its wall in attackTime / 2

    // The attack clip's event is the strike; nothing is dealt before it.
    int frames = 0;
    // The limit of 300 frames ends the loop if the strike never comes; the size and content checks
    // after it then fail instead of the test hanging.
    while (scene.playerDamage.empty() && scene.enemyDamage.empty() && frames < 300) {
        // Checked before anything else in each round, because the AI goes away with the unit and
        // must not be touched afterwards.
        ASSERT_TRUE(ref);
        // The deadly blow is repeated each frame, so the immortality has to last for the whole
        // wait and not just for the moment of arrival.
        ai->Health()->TakeDamage(&lethal);
        ASSERT_TRUE(ai->Health()->IsAlive());
        scene.tw.Step();
        ++frames;
    }
    // More than one frame must pass, which shows that the strike did not come with the arrival or
    // in the first step after it.
    EXPECT_GT(frames, 1);
    if (player) {
        // A player unit's strike is recorded in the enemy's list as a pair whose first part is the
        // amount; an enemy unit's strike is recorded as the bare amount in the player's list.
        ASSERT_EQ(scene.enemyDamage.size(), 1u);
        EXPECT_EQ(scene.enemyDamage[0].first, 14);
        EXPECT_TRUE(scene.playerDamage.empty());
    } else {
        EXPECT_EQ(scene.playerDamage, std::vector<int>{14});
        EXPECT_TRUE(scene.enemyDamage.empty());
    }
    EXPECT_EQ(scene.expected.size(), player ? 1u : 0u);
    EXPECT_FALSE(ref);  // despawned at the end of the strike's frame
}

// Both sides run through the same test body, placed near opposite ends of the lane because each
// attacks the other's wall.
INSTANTIATE_TEST_SUITE_P(Sides, AIMeleeWall,
                         ::testing::Values(WallCase{AllegianceType::PLAYER, 24.5f},
                                           WallCase{AllegianceType::ENEMY, 1.5f}),
                         testing_support::NameFromPrintTo());

TEST_F(AIMeleeTest, ADeadTargetIgnoresFurtherBlowsAndLeavesTheLaneByTheNextFrame) {
    UnitStats weak = Rooted();
    // One blow deals 10, so the first one is enough to kill and the second meets a target that is
    // already dead.
    weak.healthMax = 10;
    UnitBattler* target = scene.Spawn(scene.Mid(), AllegianceType::ENEMY, scene.Data(weak), LaneScene::OnMid(6.0f));
    UnitBattler* attacker =
        scene.Spawn(scene.Mid(), AllegianceType::PLAYER, scene.Data(Rooted()), LaneScene::OnMid(5.0f));
    engine::Ref<UnitBattler> targetRef(target);
    int deaths = 0;
    // Counts how often the event is raised, which must be once even though two blows land.
    target->OnDeath.Add([&](UnitBattler*) { ++deaths; });
    AIMelee* ai = Melee(attacker);
    ai->attackTrigger->AttackTrigger();
    ai->attackTrigger->AttackTrigger();  // same frame: the dead target is still listed
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(target->AI()->Health()->IsAlive());
    // Death does not shorten the lane's list at once; the unit is counted until the step below
    // removes it, so code running in between can still meet a dead unit there.
    EXPECT_EQ(scene.Count(scene.Mid(), AllegianceType::ENEMY), 1);
    scene.tw.Step();
    EXPECT_FALSE(targetRef);
    EXPECT_EQ(scene.Count(scene.Mid(), AllegianceType::ENEMY), 0);
    // A quarter of a second is longer than the 0.2 s between searches, so the attacker has looked
    // again and found the other side empty.
    scene.tw.StepWith(0.05f, 5);
    EXPECT_EQ(ai->enemy.Get(), nullptr);
}

}  // namespace

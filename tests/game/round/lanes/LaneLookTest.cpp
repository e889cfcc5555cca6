// How a fight is drawn: the lane unit's stance (model and label) eased apart
// from the opponent it fights while the agents stay where the fight put them,
// the pooled sparks and poofs, and the health bars over hurt units.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "game/round/BoardController.h"
#include "game/round/board/UnitRenderers.h"
#include "game/round/board/UnitsUIStatsAnchor.h"
#include "game/round/lanes/FightStance.h"
#include "game/round/lanes/LaneEffects.h"
#include "game/round/lanes/LaneHealthBars.h"
#include "libs/health_system/HealthSystem.h"
#include "tests/game/support/LaneTestScene.h"

namespace {

using namespace lanes_test;

// No movement speed, so the fighters stay about where a test spawns them and the distance between
// agents follows from the spawn points. With 1000 health, a blow of 250 takes exactly a quarter
// and one of 1e6 surely kills.
UnitStats CloseFighter() {
    UnitStats s = BaseStats();
    s.attackDistance = 0.5f;  // reach 0.9: closer than two bodies are drawn
    s.movementSpeed = 0;
    s.healthMax = 1000;
    return s;
}

// Drops the height, so that a length measures ground distance only and a stance standing higher
// than its unit does not count as being away from it.
glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

class LaneLook : public ::testing::Test {
protected:
    LaneScene scene;
    // Both sides get the same stats, so a difference between two fighters comes from their side
    // and their place alone. The z given runs along the lane, and the enemy's end is the high one.
    UnitBattler* Fighter(AllegianceType side, float z) {
        return scene.Spawn(scene.Mid(), side, scene.Data(CloseFighter()), LaneScene::OnMid(z));
    }
    // Uses the FightStance component unchecked, so the unit must carry one. The stance it holds
    // may still be null, which the first test asserts against before using it.
    static engine::Transform* Stance(UnitBattler* u) { return u->GetComponent<FightStance>()->stance.Get(); }
};

TEST_F(LaneLook, FightersCloserThanTheirBodiesAreDrawnFaceToFaceWhileTheirAgentsStay) {
    // Spawned 0.6 apart, inside the 0.9 reach, so they can fight without a step. The drawn gap
    // asked for below is wider than that, and only the stances may open it.
    UnitBattler* player = Fighter(AllegianceType::PLAYER, 10.0f);
    UnitBattler* enemy = Fighter(AllegianceType::ENEMY, 10.6f);
    // The model and the label stand on the stance, drawn larger than the board's units.
    ASSERT_NE(Stance(player), nullptr);
    EXPECT_EQ(player->GetComponentInChildren<UnitRenderers>()->transform()->parent(), Stance(player));
    EXPECT_EQ(player->uiStats->transform(), Stance(player));
    EXPECT_FLOAT_EQ(Stance(player)->localScale().x, kLaneUnitModelScale);

    // A second leaves time both for the melee search to find its target and for the stances to
    // ease apart. The target is asserted first because the stances part only for a fight.
    scene.tw.StepSeconds(1.0);
    ASSERT_EQ(Melee(player)->enemy.Get(), enemy);
    // Measured on the units' own transforms. If the easing moved these instead of the stances, the
    // pair could drift out of reach and the drawing would change the fight.
    const float agents = glm::length(Flat(enemy->transform()->position() - player->transform()->position()));
    EXPECT_LE(agents, Melee(player)->attackDist) << "the fight itself is as the melee rules put it";
    // Enemy minus player: a positive z puts the enemy further up the lane, a positive x puts the
    // player on the left.
    const glm::vec3 drawn = Stance(enemy)->position() - Stance(player)->position();
    EXPECT_NEAR(drawn.z, kLaneFaceGap, 0.05f) << "drawn at arm's length";
    EXPECT_GT(drawn.x, 0.3f) << "a little to each side's own side of the lane: the player's left";
    EXPECT_LT(Stance(player)->position().z, player->transform()->position().z) << "each steps back to its own side";
    EXPECT_GT(Stance(enemy)->position().z, enemy->transform()->position().z);
    EXPECT_GT(enemy->uiStats->AnchorPoint().z - player->uiStats->AnchorPoint().z, kLaneFaceGap - 0.05f)
        << "the star labels part with them";
    EXPECT_LT(player->uiStats->_uiStatsUnitOffset.x, -1.0f) << "and step aside: the player's to the left";
    EXPECT_GT(enemy->uiStats->_uiStatsUnitOffset.x, 1.0f) << "the enemy's to the right";

    // The fight over, the winner glides back onto its own spot.
    FixedHit kill(1e6f);
    // Kills in one hit whatever the blows so far have taken. The stance needs some time to ease
    // home, hence the 0.6 s before its place is checked and the small distance still allowed.
    Melee(enemy)->Health()->TakeDamage(&kill);
    scene.tw.StepSeconds(0.6);
    EXPECT_LT(glm::length(Flat(Stance(player)->position() - player->transform()->position())), 0.02f);
    EXPECT_NEAR(player->uiStats->_uiStatsUnitOffset.x, 0.0f, 0.5f) << "its label back over its head";
}

TEST_F(LaneLook, FightersAlreadyAtArmsLengthOnlyStandAside) {
    // The two stand 2.5 apart, within a reach of at least 3, so neither has to move. The drawn gap
    // is already there in their real places, which leaves the sideways step alone to be seen.
    UnitStats far = CloseFighter();
    far.attackDistance = 3.0f;  // a thrower: fights from further than the gap
    UnitBattler* player = scene.Spawn(scene.Mid(), AllegianceType::PLAYER, scene.Data(far), LaneScene::OnMid(10.0f));
    UnitBattler* enemy = scene.Spawn(scene.Mid(), AllegianceType::ENEMY, scene.Data(far), LaneScene::OnMid(12.5f));
    scene.tw.StepSeconds(1.0);
    ASSERT_EQ(Melee(player)->enemy.Get(), enemy);
    for (UnitBattler* u : {player, enemy}) {
        const glm::vec3 off = Stance(u)->position() - u->transform()->position();
        EXPECT_NEAR(off.z, 0.0f, 0.02f) << "no step back";
        // The two sides step in opposite directions, so only the size of the step is compared.
        EXPECT_NEAR(std::abs(off.x), u->GetComponent<FightStance>()->faceStagger, 0.02f) << "only aside";
    }
}

TEST_F(LaneLook, BlowsSparkAndAFallenUnitPoofsFromAPoolThatNeverGrows) {
    LaneEffects* effects = LaneEffects::Instance();
    ASSERT_NE(effects, nullptr);
    // The pieces are children of the effects object. Counted before the first blow, the number
    // must be the same at the end, after a flurry that asks for more than the pool holds.
    const size_t pieces = effects->gameObject()->children().size();
    UnitBattler* player = Fighter(AllegianceType::PLAYER, 10.0f);
    UnitBattler* enemy = Fighter(AllegianceType::ENEMY, 10.6f);
    // Polled rather than timed, because the moment of the first blow depends on the attack
    // animation. Giving up after 120 steps keeps a fight that never starts from hanging the test.
    EXPECT_TRUE(scene.tw.StepUntil([&] { return effects->LitSparks() > 0; }, 120)) << "a blow sparks";
    EXPECT_EQ(effects->LitPoofs(), 0);
    FixedHit kill(1e6f);
    Melee(enemy)->Health()->TakeDamage(&kill);
    // Read without a step in between: the poof is lit within the TakeDamage call itself, not on a
    // later frame.
    EXPECT_EQ(effects->LitPoofs(), LaneEffects::kPiecesPerPoof) << "the fallen unit poofs";
    scene.tw.StepSeconds(0.6);
    EXPECT_EQ(effects->LitPoofs(), 0) << "and the poof goes out";
    (void)player;

    // A flurry larger than the pool takes over its oldest pieces: no piece is made.
    for (int i = 0; i < 40; ++i) effects->Spark({0.0f, 1.0f, float(i)}, {0.0f, 0.0f, 1.0f});
    // No frame passes between the 40 calls, so no piece can burn out meanwhile and the count shows
    // the whole pool lit.
    EXPECT_EQ(effects->LitSparks(), int(LaneEffects::kSparkPieces));
    EXPECT_EQ(effects->gameObject()->children().size(), pieces);
}

TEST_F(LaneLook, EffectsDrawNoRandomNumbersSoTheRoundPlaysTheSame) {
    LaneEffects* effects = LaneEffects::Instance();
    ASSERT_NE(effects, nullptr);
    // The first draw shows what this seed gives next, and seeding again rewinds to that point. One
    // number drawn by a spark or a poof would shift the sequence, and the last draw would differ.
    engine::Random::InitState(42);
    const uint64_t untouched = engine::Random::NextBits();
    engine::Random::InitState(42);
    effects->Spark({0, 1, 5}, {0, 0, 1});
    effects->Poof({0, 0, 5});
    // Ten steps cover the frames in which the lit pieces move and fade, not just their start. No
    // unit is on a lane, so no fight can draw numbers meanwhile.
    scene.tw.Step(10);
    EXPECT_EQ(engine::Random::NextBits(), untouched);
}

// Adds a camera, a board and the bar graphic to the lane scene. The base class has already built
// the scene when this constructor runs, so its lanes are there to be handed to the board.
class LaneBars : public LaneLook {
protected:
    LaneBars() {
        auto& w = scene.tw.world();
        w.BeginBuild();
        auto* cam = engine::GameObject::Create("Camera");
        // Stands high behind the player's end and looks down the lane. The bars are placed on
        // screen through this camera, so the test projects label anchors through the same one.
        cam->transform()->SetPosition({0.0f, 15.5f, -15.8f});
        cam->transform()->LookAt({0.0f, 0.0f, 3.6f});
        cam->AddComponent<engine::Camera>();
        board = engine::GameObject::Create("Board")->AddComponent<BoardController>();
        for (int i = 0; i < 3; ++i) board->lanes[size_t(i)] = scene.lanes[size_t(i)];
        auto* bars = engine::GameObject::Create<engine::RectTransform>("Bars");
        barGraphic = bars->AddComponent<LaneHealthBars>();
        w.EndBuild();
    }
    // The quads the bars add this frame, at one pixel per canvas unit.
    std::vector<engine::UiVertex> Quads() {
        // A fresh list for each call, so the vertices show the bars of that moment and nothing
        // adds up between two checks.
        engine::UiDrawList list;
        barGraphic->Populate(list, {{0, 0}, {540, 960}}, 1.0f);
        return list.vertices();
    }
    // A quad is four vertices in a row: quad 1 reads vertices 4 to 7. The rectangle starts inside
    // out, so the first vertex replaces both corners and the vertex order does not matter. The
    // quad must exist, as the index is not checked.
    static engine::UiRect Rect(const std::vector<engine::UiVertex>& v, size_t quad) {
        engine::UiRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (size_t i = quad * 4; i < quad * 4 + 4; ++i)
            r.min = glm::min(r.min, v[i].pos), r.max = glm::max(r.max, v[i].pos);
        return r;
    }
    BoardController* board = nullptr;
    LaneHealthBars* barGraphic = nullptr;
};

TEST_F(LaneBars, OnlyHurtUnitsShowABarFilledToTheirHealthInTheirSidesColour) {
    UnitBattler* hurt =
        scene.Spawn(scene.Mid(), AllegianceType::ENEMY, scene.Data(CloseFighter()), LaneScene::OnMid(15));
    // This unit stays unhurt to the end. It must add no quads when the other one is struck.
    scene.Spawn(scene.lanes[0], AllegianceType::PLAYER, scene.Data(CloseFighter()), {layout::kLaneX[0], 0, 5});
    scene.tw.Step();
    EXPECT_TRUE(Quads().empty()) << "nobody hurt: no bar";

    // 250 of 1000 leaves 750, so the fill is 0.75 of the bar's width.
    FixedHit quarter(250.0f);
    Melee(hurt)->Health()->TakeDamage(&quarter);
    const auto v = Quads();
    // Two quads of four vertices, both the hurt enemy's.
    ASSERT_EQ(v.size(), 8u) << "a back and a fill";
    const engine::UiRect back = Rect(v, 0), fill = Rect(v, 1);
    EXPECT_NEAR(fill.width(), 0.75f * barGraphic->size.x, 0.5f) << "three quarters left";
    EXPECT_NEAR(fill.min.x, back.min.x + barGraphic->border, 0.5f) << "filled from the left";
    // Vertex 4 is the first of the second quad, the fill.
    EXPECT_EQ(v[4].color, barGraphic->enemyColor);
    // Centred just over the unit's label anchor.
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(hurt->uiStats->AnchorPoint());
    EXPECT_NEAR(back.center().x, s.x, 0.5f);
    EXPECT_NEAR(back.center().y, s.y + barGraphic->lift, 0.5f);

    FixedHit kill(1e6f);
    // No step follows the blow, so the bar has to go at once rather than when the dead unit is
    // cleared away.
    Melee(hurt)->Health()->TakeDamage(&kill);
    EXPECT_TRUE(Quads().empty()) << "the dead show none";
}

}  // namespace

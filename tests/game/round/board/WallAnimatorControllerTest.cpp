/*
 * Checks how a wall passes a hit along its row of segments, and that its broken state reaches each
 * of them. Build makes a row with known positions, hands it over out of order and runs one frame
 * so that the wall can sort it; it has to come before any hit. Time then moves in small fixed
 * steps, and Hits reports which segments were triggered since it was last called. The last test
 * applies the ordering check to the walls of the real game content.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "game/GameEntry.h"
#include "game/content/WallContent.h"
#include "game/round/board/WallAnimatorController.h"
#include "support/ExpectErrorLog.h"
#include "support/TestWorld.h"

namespace {

using namespace gumbrawl;
using engine::GameObject;

// Segments whose controller only holds the two parameters, so a fired
// trigger stays set until the test reads it.
engine::AnimatorControllerPtr ParametersOnly() {
    auto c = std::make_shared<engine::AnimatorController>("WallTest");
    c->AddParameter("Hit", engine::AnimatorParameterType::Trigger)
        .AddParameter("Destroyed", engine::AnimatorParameterType::Bool);
    c->AddState(c->AddLayer("Base", 1), "Idle");
    return c;
}

class Wall : public ::testing::Test {
protected:
    testing_support::TestWorld tw{0.01f};
    WallAnimatorController* wall = nullptr;
    // These are plain pointers, so a test that destroys a segment must also erase its entry before
    // it calls Hits again.
    std::vector<engine::Animator*> byX;  // left to right

    // Segments at x = 0..count-1, handed to the wall in a scrambled order.
    void Build(int count) {
        tw.world().BeginBuild();
        auto* go = GameObject::Create("Wall");
        wall = go->AddComponent<WallAnimatorController>();
        for (int i = 0; i < count; ++i) {
            auto* seg = GameObject::Create("Segment", go->transform());
            seg->transform()->SetPosition({float(i), 0.0f, 0.0f});
            auto* a = seg->AddComponent<engine::Animator>();
            a->SetController(ParametersOnly());
            byX.push_back(a);
        }
        std::vector<engine::Animator*> scrambled = byX;
        std::reverse(scrambled.begin(), scrambled.end());
        // Five segments arrive as 3, 4, 2, 1, 0, which is neither sorted nor a plain reversal. The
        // size check also keeps the swap from reaching past the end of a one-segment list.
        if (count > 2) std::swap(scrambled[0], scrambled[1]);
        for (auto* a : scrambled) wall->_wallParts.push_back(a);
        tw.world().EndBuild();
        tw.Step();  // first frame: the segment order
    }
    // Which segments have a pending "Hit"; clears them.
    std::vector<int> Hits() {
        std::vector<int> out;
        for (size_t i = 0; i < byX.size(); ++i)
            if (byX[i]->IsTriggerSet(engine::Animator::StringToHash("Hit"))) {
                out.push_back(int(i));
                byX[i]->ResetTrigger("Hit");
            }
        return out;
    }
};

TEST_F(Wall, FirstFrameSortsTheSegmentsAlongTheWall) {
    Build(5);
    for (size_t i = 0; i < byX.size(); ++i) EXPECT_EQ(wall->_wallParts[i].Get(), byX[i]);
}

TEST_F(Wall, AHitAtTheMiddleSpreadsOneNeighbourPerDelayBothWays) {
    Build(5);
    // Segment 2 is nearest to x = 2.1 and is hit at once. Its neighbours follow after 0.12 s and
    // the ends after 0.24 s, so the checks sit 0.01 s before and after each of those moments.
    wall->TakeAHit({2.1f, 0.0f, 0.3f}, 0.12f);
    EXPECT_EQ(Hits(), std::vector<int>({2}));
    tw.StepWith(0.01f, 11);  // 0.11 s
    EXPECT_EQ(Hits(), std::vector<int>{});
    tw.StepWith(0.01f, 2);  // 0.13 s
    EXPECT_EQ(Hits(), std::vector<int>({1, 3}));
    tw.StepWith(0.01f, 10);  // 0.23 s
    EXPECT_EQ(Hits(), std::vector<int>{});
    tw.StepWith(0.01f, 2);  // 0.25 s
    EXPECT_EQ(Hits(), std::vector<int>({0, 4}));
    // Another half second shows that the wave ends at the outer segments and does not come back.
    tw.StepWith(0.01f, 50);
    EXPECT_EQ(Hits(), std::vector<int>{});
}

TEST_F(Wall, AHitAtTheLeftEndTravelsOnlyRightwards) {
    Build(3);
    // A point beyond the wall still counts for the nearest segment, here the left end. The others
    // follow at 0.1 s and 0.2 s, read at 0.11 s and 0.21 s.
    wall->TakeAHit({-3.0f, 0.0f, 0.0f}, 0.1f);
    EXPECT_EQ(Hits(), std::vector<int>({0}));
    tw.StepWith(0.01f, 11);
    EXPECT_EQ(Hits(), std::vector<int>({1}));
    tw.StepWith(0.01f, 10);
    EXPECT_EQ(Hits(), std::vector<int>({2}));
}

TEST_F(Wall, AOneSegmentWallShuddersAlone) {
    Build(1);
    wall->TakeAHit({5.0f, 0.0f, 0.0f}, 0.12f);
    EXPECT_EQ(Hits(), std::vector<int>({0}));
    tw.StepWith(0.01f, 30);
    EXPECT_EQ(Hits(), std::vector<int>{});
}

TEST_F(Wall, AGoneSegmentStopsThatSideOnly) {
    // Set up before the segment is destroyed, so the expectation is in place when the wave reaches
    // the gap and logs the error.
    testing_support::ExpectErrorLog expectedError("wall segment 1 is gone");
    Build(5);
    wall->TakeAHit({2.0f, 0.0f, 0.0f}, 0.1f);
    // Throws away the immediate hit on segment 2, which would otherwise appear in the next result.
    Hits();
    engine::Object::DestroyImmediate(byX[1]);
    byX.erase(byX.begin() + 1);  // byX: 0, 2, 3, 4
    tw.StepWith(0.01f, 11);
    EXPECT_EQ(Hits(), std::vector<int>({2}));  // segment 3
    // At 0.21 s the right side has reached segment 4, now index 3. Segment 0 would have been due
    // at the same time, and its absence shows that the left side stopped.
    tw.StepWith(0.01f, 10);
    EXPECT_EQ(Hits(), std::vector<int>({3})) << "the right side goes on; the left stopped at the gap";
}

TEST_F(Wall, BrokenAndMendedOnEverySegment) {
    Build(4);
    wall->SetBroken(true);
    for (auto* a : byX) EXPECT_TRUE(a->GetBool("Destroyed"));
    wall->SetBroken(false);
    for (auto* a : byX) EXPECT_FALSE(a->GetBool("Destroyed"));
    // Without a position there is no starting point and no spreading: all four segments are
    // triggered in the same call.
    wall->TakeAHit();
    EXPECT_EQ(Hits(), std::vector<int>({0, 1, 2, 3}));
}

TEST_F(Wall, TestHitUsesItsSourceAndDelay) {
    Build(3);
    auto* source = GameObject::Create("Impact");
    // The source stands at the last of the three segments, so the wave can only run leftwards;
    // with a delay of 0.05 s, segment 1 is due within the 0.06 s stepped below.
    source->transform()->SetPosition({2.0f, 0.0f, 0.0f});
    wall->TestHit();
    EXPECT_EQ(Hits(), std::vector<int>{}) << "no source, no hit";
    wall->testHitSource = source->transform();
    wall->testPropagationDelay = 0.05f;
    wall->TestHit();
    EXPECT_EQ(Hits(), std::vector<int>({2}));
    tw.StepWith(0.01f, 6);
    EXPECT_EQ(Hits(), std::vector<int>({1}));
}

TEST(WallContent, EachWallIsARowOfAnimatedSegments) {
    testing_support::TestWorld tw;
    gumbrawl::RegisterGame();
    tw.world().BeginBuild();
    const Walls walls =
        BuildWalls(GameObject::Create("Setting")->transform(), palette::LookOfSetting("setting_meadow"));
    tw.world().EndBuild();
    // The segments are put in order on the first frame, so this step has to come before the order
    // is checked.
    tw.Step();
    for (WallAnimatorController* wall : {walls.player, walls.enemy}) {
        ASSERT_NE(wall, nullptr);
        ASSERT_EQ(wall->_wallParts.size(), size_t(kWallSegmentCount));
        // Starts far below any segment so that the first one passes; the strict comparison also
        // rejects two segments at the same x.
        float last = -1e9f;
        for (auto& part : wall->_wallParts) {
            const float x = part->transform()->position().x;
            EXPECT_GT(x, last);
            last = x;
        }
    }
    EXPECT_LT(walls.player->transform()->position().z, walls.enemy->transform()->position().z);
}

}  // namespace

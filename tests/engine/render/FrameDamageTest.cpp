// Which frames a window draws: a frame whose sources changed, not one that
// looks like the last; a held-back frame (a replay's catch-up step) is never
// drawn, and the frame after it always is.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FrameDamage.h"
#include "tests/support/TestWorld.h"

namespace {

class FrameDamageFrames : public ::testing::Test {
protected:
    void SetUp() override {
        damage.enabled = true;
        world.world().AddFrameStep(engine::FramePhase::Render, 0,
                                   [this] { damage.Report(engine::DamageSource::Scene, scene); });
        world.world().AddFrameStep(engine::FramePhase::Render, 1000, [this] { drawn.push_back(damage.redraw()); });
    }
    // Steps one frame showing `picture`; whether it was drawn.
    bool Frame(uint64_t picture, bool heldBack = false) {
        scene = picture;
        if (heldBack) damage.HoldBackNextFrame();
        world.Step();
        return drawn.back();
    }

    testing_support::TestWorld world;
    engine::FrameDamage& damage = world.world().Service<engine::FrameDamage>();
    uint64_t scene = 0;
    std::vector<bool> drawn;
};

TEST_F(FrameDamageFrames, AStillPictureIsDrawnOnceAndAChangedOneAgain) {
    EXPECT_TRUE(Frame(1));
    EXPECT_FALSE(Frame(1));
    EXPECT_FALSE(Frame(1));
    EXPECT_TRUE(Frame(2));
    EXPECT_EQ(damage.skippedFrames(), 2);
}

TEST_F(FrameDamageFrames, AHeldBackFrameIsNotDrawnAndTheNextFrameIsWhateverItShows) {
    EXPECT_TRUE(Frame(1));
    EXPECT_FALSE(Frame(2, true)) << "changed, but held back";
    EXPECT_FALSE(Frame(3, true));
    EXPECT_TRUE(Frame(3)) << "the screen still shows picture 1";
    EXPECT_FALSE(Frame(3));
    EXPECT_FALSE(Frame(3));
    EXPECT_EQ(damage.skippedFrames(), 1) << "a frame is counted as skipped once the next begins; held-back ones never";
}

TEST_F(FrameDamageFrames, WithoutDamageTrackingOnlyHeldBackFramesAreLeftUndrawn) {
    damage.enabled = false;
    EXPECT_TRUE(Frame(1));
    EXPECT_TRUE(Frame(1));
    EXPECT_FALSE(Frame(1, true));
    EXPECT_TRUE(Frame(1));
}

}  // namespace

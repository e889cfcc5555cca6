/*
 * Checks how many particles are alive as simulated time passes, and what playing, stopping and
 * time scale do to that number. Make builds a system with a burst of 12 and a fixed lifetime of
 * 0.2 seconds, so each expected count follows from adding up the simulated times. Two tests drive
 * the system directly through Simulate, and the last goes through the world's step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

struct Particles : ::testing::Test {
    testing_support::TestWorld tw{0.01f};
    ParticleSystem* Make(bool playOnAwake) {
        // A fixed seed makes the random rotations repeat from run to run. The fields are set
        // between BeginBuild and EndBuild so that playOnAwake and the burst are in place when the
        // system wakes.
        Random::InitState(7);
        tw.world().BeginBuild();
        auto* ps = GameObject::Create("Splash")->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->burstCount = 12;
        // Equal ends leave no spread: each particle lives exactly 0.2 seconds.
        ps->startLifetime = {0.2f, 0.2f};
        ps->startColor = {0.2f, 0.4f, 1.0f, 1.0f};
        ps->startRotation = {10.0f, 50.0f};
        tw.world().EndBuild();
        return ps;
    }
};

TEST_F(Particles, BurstLivesForItsLifetime) {
    ParticleSystem* ps = Make(true);
    ASSERT_TRUE(ps->isEmitting());
    ASSERT_EQ(ps->particleCount(), 12);
    for (const auto& p : ps->particles()) {
        EXPECT_EQ(glm::vec3(p.color), glm::vec3(0.2f, 0.4f, 1.0f));
        EXPECT_GE(p.rotation, 10.0f);
        EXPECT_LE(p.rotation, 50.0f);
    }
    // 0.19 is just short of the 0.2 lifetime, so all 12 remain but are nearly faded; a further
    // 0.02 makes 0.21 and removes them.
    ps->Simulate(0.19f);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_LT(ps->particles()[0].color.a, 0.1f) << "fades towards the end";
    ps->Simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, PlayStopAndEmitting) {
    ParticleSystem* ps = Make(false);
    EXPECT_FALSE(ps->isPlaying());
    ps->looping = true;
    ps->duration = 0.5f;
    ps->rateOverTime = 100.0f;
    ps->Play();
    ps->Simulate(0.1f);
    // A rate of 100 over 0.1 seconds adds about 10 to the burst of 12, and none has reached 0.2
    // seconds yet.
    EXPECT_GT(ps->particleCount(), 12) << "the rate adds particles while emitting";
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "particles already out live on";
    const int before = ps->particleCount();
    ps->Simulate(0.05f);
    EXPECT_LE(ps->particleCount(), before);
    // With true, Stop also removes the particles that a plain Stop leaves to live out their time.
    ps->Stop(true);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, SimulatesInScaledTime) {
    ParticleSystem* ps = Make(true);
    tw.world().SetTimeScale(0.0f);
    tw.Step(50);
    EXPECT_EQ(ps->particleCount(), 12);
    tw.world().SetTimeScale(1.0f);
    // One step of 0.25 exceeds the 0.2 lifetime, so the burst ends once the time scale is back at
    // 1.
    tw.StepWith(0.25f);
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace

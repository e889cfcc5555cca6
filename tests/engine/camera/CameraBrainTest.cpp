/*
 * Places virtual cameras in a test world and checks what the brain writes to the real camera:
 * which one it follows, how it blends from one to the next, and how impulses shake the picture.
 * The brain acts during a world step, so each change to a virtual camera is followed by a step
 * before the camera is read. Blends and impulses run on unscaled time, which two tests show by
 * slowing or stopping the game. The last test covers the aspect a camera takes from its target.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraService.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

struct Brain : ::testing::Test {
    testing_support::TestWorld tw{0.1f};
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    void SetUp() override {
        auto* go = GameObject::Create("Main Camera");
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
    }
    VirtualCamera* Vcam(const char* name, glm::vec3 pos, float fov, int priority) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* v = go->AddComponent<VirtualCamera>();
        v->fieldOfView = fov;
        v->priority = priority;
        return v;
    }
};

TEST_F(Brain, HighestPriorityWinsAndTiesGoToTheLatest) {
    VirtualCamera* low = Vcam("low", {0, 0, 0}, 60, 5);
    VirtualCamera* high = Vcam("high", {1, 0, 0}, 50, 20);
    tw.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_EQ(camera->transform()->position(), glm::vec3(1, 0, 0)) << "the first camera cuts, nothing to blend from";
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
    low->priority = 20;
    // Switching it off and on makes it the latest to become active, so it wins the tie although it
    // was created first.
    low->gameObject()->SetActive(false);
    low->gameObject()->SetActive(true);
    tw.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
}

TEST_F(Brain, BlendsPositionAndFieldOfViewEaseInOutOverTheDefaultTime) {
    ASSERT_FLOAT_EQ(brain->defaultBlend.time, 2.0f);
    Vcam("board", {0, 0, 0}, 60, 10);
    VirtualCamera* far = Vcam("far", {10, 0, 0}, 40, 11);
    // Kept inactive for the first step, so the brain settles on the board camera and has something
    // to blend from.
    far->gameObject()->SetActive(false);
    tw.Step();
    far->gameObject()->SetActive(true);
    tw.Step();  // the switch frame starts the blend
    EXPECT_TRUE(brain->IsBlending());
    // The switch frame adds no time to the blend. These steps reach 0.5, 1.0, 1.99 and 2.01 s of
    // the 2 s, so the blend is still running at the third and over at the fourth.
    tw.StepWith(0.5f);  // a quarter: ease in-out lags behind linear
    EXPECT_NEAR(camera->transform()->position().x, 10.0f * EaseInOut(0.25f), 1e-3f);
    EXPECT_LT(camera->transform()->position().x, 2.5f);
    tw.StepWith(0.5f);  // halfway
    EXPECT_NEAR(camera->transform()->position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 1e-3f);
    tw.StepWith(0.99f);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_LT(camera->transform()->position().x, 10.0f);
    tw.StepWith(0.02f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(camera->transform()->position().x, 10.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
}

TEST_F(Brain, BlendRunsInRealTimeWhileTheGameIsSlowed) {
    Vcam("board", {0, 0, 0}, 60, 10);
    VirtualCamera* far = Vcam("far", {10, 0, 0}, 60, 11);
    far->gameObject()->SetActive(false);
    tw.Step();
    far->gameObject()->SetActive(true);
    tw.Step();
    tw.world().SetTimeScale(0.1f);
    tw.StepWith(1.0f);
    // One real second is half of the 2 s blend, hence 5. Scaled time would have advanced it by
    // only 0.1 s.
    EXPECT_NEAR(camera->transform()->position().x, 5.0f, 1e-3f);
}

TEST_F(Brain, ImpulseScalesWithForceAndDecaysToNothing) {
    Vcam("board", {0, 0, 0}, 60, 10);
    auto* source = GameObject::Create("shake")->AddComponent<ImpulseSource>();
    auto& service = tw.world().Service<CameraService>();
    tw.Step();
    source->GenerateImpulse(20.0f);
    EXPECT_FLOAT_EQ(source->lastImpulseForce(), 20.0f);
    const double t0 = tw.world().unscaledTime();
    // The strength is asked for at an absolute unscaled time, so the whole curve can be read ahead
    // without stepping the world. It is full at 0.1 s, falling at 0.6 s, and ends between 0.94 and
    // 0.96 s.
    EXPECT_NEAR(service.ImpulseStrength(t0 + 0.1), 20.0f, 1e-3f) << "full strength through the sustain";
    const float mid = service.ImpulseStrength(t0 + 0.6);
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 20.0f);
    EXPECT_GT(service.ImpulseStrength(t0 + 0.94), 0.0f);
    EXPECT_FLOAT_EQ(service.ImpulseStrength(t0 + 0.96), 0.0f);

    source->GenerateImpulse(10.0f);
    // Two impulses at once do not add up: 20 and 10 give 20, not 30.
    EXPECT_NEAR(service.ImpulseStrength(tw.world().unscaledTime() + 0.1), 20.0f, 1e-3f) << "the strongest is felt";

    // The camera moves while shaking and comes back to rest afterwards.
    bool moved = false;
    for (int i = 0; i < 5; ++i) {
        tw.StepWith(0.03f);
        // Gathered over several frames, since the shake may pass close to zero in a single one.
        moved |= glm::length(camera->transform()->position()) > 1e-3f;
    }
    EXPECT_TRUE(moved);
    tw.StepWith(0.5f, 3);
    EXPECT_EQ(service.activeImpulseCount(), 0u);
    // Exactly zero, so no shake offset is left behind in the camera's position.
    EXPECT_EQ(camera->transform()->position(), glm::vec3(0.0f));
}

TEST_F(Brain, ImpulseRunsWhileTimeIsStopped) {
    Vcam("board", {0, 0, 0}, 60, 10);
    auto* source = GameObject::Create("shake")->AddComponent<ImpulseSource>();
    tw.Step();
    tw.world().SetTimeScale(0.0f);
    source->GenerateImpulse(20.0f);
    // Three steps of 0.5 s outlast the impulse in real time, while game time stands still.
    tw.StepWith(0.5f, 3);
    EXPECT_EQ(tw.world().Service<CameraService>().activeImpulseCount(), 0u);
}

TEST(CameraTarget, TargetTextureSetsTheAspect) {
    testing_support::TestWorld tw;
    auto* cam = GameObject::Create("Preview")->AddComponent<Camera>();
    // Without a target texture the aspect is that of a 1080 by 1920 portrait screen; with one it
    // is the texture's width over its height, 256 / 128 = 2.
    EXPECT_NEAR(cam->aspect(), 1080.0f / 1920.0f, 1e-6f);
    cam->targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    EXPECT_EQ(cam->pixelSize(), glm::vec2(256, 128));
}

}  // namespace

/*
 * Checks the board camera rig and the field-of-view maths behind it. A brain on the main camera
 * follows whichever of two virtual cameras is in charge: the plain board view, or a distanced one
 * that outranks it while switched on. A level's authored camera feeds both views, either by a
 * direct calibration call or through a transmuter component that hands its camera over and then
 * destroys its own object. The last test needs no rig and works on a bare camera.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/round/CameraController.h"
#include "game/round/CameraFOVCalculator.h"
#include "game/round/CameraTransmuter.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using namespace gumbrawl;

// The rig is wired by hand between BeginBuild and EndBuild, so the controller's references are
// filled in before the build ends. World steps are 0.1 s.
struct Cameras : ::testing::Test {
    testing_support::TestWorld tw{0.1f};
    CameraController* controller = nullptr;
    Camera* mainCamera = nullptr;

    void SetUp() override {
        tw.world().BeginBuild();
        auto* camGo = GameObject::Create("Main Camera");
        mainCamera = camGo->AddComponent<Camera>();
        auto* brain = camGo->AddComponent<CameraBrain>();
        auto* rig = GameObject::Create("Cameras");
        controller = rig->AddComponent<CameraController>();
        controller->_brain = brain;
        controller->_camBoardView = GameObject::Create("Board", rig->transform())->AddComponent<VirtualCamera>();
        auto* distanced = GameObject::Create("Board Distanced", rig->transform());
        controller->_camBoardViewDistanced = distanced->AddComponent<VirtualCamera>();
        controller->_camBoardViewDistanced->priority = 20;
        // The distanced view carries priority 20 but starts inactive, so switching its object on
        // or off is enough to decide which view leads.
        distanced->SetActive(false);
        controller->_shakeSource = rig->AddComponent<ImpulseSource>();
        tw.world().EndBuild();
    }
};

TEST_F(Cameras, CalibrationPlacesTheDistancedViewBehind) {
    auto* authored = GameObject::Create("Level Camera");
    authored->transform()->SetPosition({0, 10, -5});
    // The offset (0, -0.6, 0.8) has length 1, so it is the view direction itself. The distanced
    // view is expected two units back along it: y = 10 + 2 * 0.6 = 11.2 and z = -5 - 2 * 0.8 =
    // -6.6.
    authored->transform()->LookAt(glm::vec3(0, 10, -5) + glm::vec3(0, -0.6f, 0.8f));
    auto* cam = authored->AddComponent<Camera>();
    cam->fieldOfView = 42.0f;
    controller->CalibtrateBoardCamera(*cam);

    const auto* board = controller->_camBoardView.Get();
    const auto* distanced = controller->_camBoardViewDistanced.Get();
    EXPECT_EQ(board->transform()->position(), glm::vec3(0, 10, -5));
    const glm::vec3 p = distanced->transform()->position();
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 11.2f, 1e-5f);
    EXPECT_NEAR(p.z, -6.6f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(glm::abs(glm::dot(distanced->transform()->rotation(), cam->transform()->rotation())), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(board->fieldOfView, 42.0f);
    EXPECT_FLOAT_EQ(distanced->fieldOfView, 42.0f);
}

TEST_F(Cameras, ShakeIsScaledByTheMultiplier) {
    controller->_shakeMultuplier = 1.5f;
    controller->ShakeCamera(20.0f);
    EXPECT_FLOAT_EQ(controller->_shakeSource->lastImpulseForce(), 30.0f);
    // The service is asked about a moment 0.1 s ahead on unscaled time, where the impulse must
    // still have its full 20 * 1.5 = 30.
    EXPECT_NEAR(tw.world().Service<CameraService>().ImpulseStrength(tw.world().unscaledTime() + 0.1), 30.0f, 1e-3f);
}

TEST_F(Cameras, DistancedViewTakesOverWhileDraggingAndBlendsBack) {
    controller->_camBoardView->transform()->SetPosition({0, 10, -5});
    controller->_camBoardViewDistanced->transform()->SetPosition({0, 11, -7});
    tw.Step();
    EXPECT_EQ(controller->ActiveVirtualCamera(), controller->_camBoardView.Get());
    controller->SetDistancedCameraActive(true);
    EXPECT_TRUE(controller->_camBoardViewDistanced->gameObject()->activeSelf());
    tw.Step();
    EXPECT_EQ(controller->ActiveVirtualCamera(), controller->_camBoardViewDistanced.Get());
    const float blend = controller->Brain()->defaultBlend.time;
    // Stepping just past the blend time lets the main camera arrive, so its z must be the
    // distanced view's own -7.
    tw.StepSeconds(blend + 0.1);
    EXPECT_NEAR(mainCamera->transform()->position().z, -7.0f, 1e-4f);
    controller->SetDistancedCameraActive(false);
    tw.Step();
    EXPECT_EQ(controller->ActiveVirtualCamera(), controller->_camBoardView.Get());
    // The board view leads again after a single step, but the picture is still travelling back:
    // the active camera and the end of the blend are separate moments.
    EXPECT_TRUE(controller->Brain()->IsBlending());
}

TEST_F(Cameras, TransmuterHandsOverAndRemovesItself) {
    tw.world().BeginBuild();
    auto* level = GameObject::Create("Level Camera");
    level->transform()->SetPosition({1, 8, -4});
    level->AddComponent<Camera>()->fieldOfView = 35.0f;
    auto* transmuter = level->AddComponent<CameraTransmuter>();
    transmuter->isMainBoardCamera = true;
    auto* other = GameObject::Create("Other Camera");
    other->AddComponent<Camera>();
    other->AddComponent<CameraTransmuter>();
    tw.world().EndBuild();
    // Held as Ref because the step may destroy the objects; a raw pointer could not be asked
    // whether its object is still alive.
    Ref<GameObject> levelRef(level), otherRef(other);
    tw.Step();
    EXPECT_FALSE(levelRef.IsAlive());
    EXPECT_TRUE(otherRef.IsAlive()) << "without the flag it does nothing";
    EXPECT_EQ(controller->_camBoardView->transform()->position(), glm::vec3(1, 8, -4));
    EXPECT_FLOAT_EQ(controller->_camBoardViewDistanced->fieldOfView, 35.0f);
}

TEST(CameraFov, ConversionsKeepTheHorizontalAngle) {
    testing_support::TestWorld tw;
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    struct Case {
        float aspect, expected;
    };
    // At aspect 0.5625 the 60 degrees stay as they are. At 0.75 the vertical angle shrinks to keep
    // the width: tan(30°) * 0.5625 / 0.75 = 0.433, whose arctangent doubled is 46.83 degrees.
    for (const Case c : {Case{0.5625f, 60.0f}, Case{0.75f, 46.83f}}) {
        cam->fieldOfView = 60.0f;
        cam->SetAspect(c.aspect);
        CameraFOVCalculator::FixCameraRuntime(*cam);
        EXPECT_NEAR(cam->fieldOfView, c.expected, 0.01f) << c.aspect;
    }
    // The camera still holds the 0.75 case from the loop, so 46.83 degrees at 0.75 must span the
    // same width as 60 degrees at 0.5625.
    EXPECT_NEAR(CameraFOVCalculator::GetHorizontalAngle(60.0f, 0.5625f), CameraFOVCalculator::GetHorizontalAngle(*cam),
                1e-3f);
    EXPECT_NEAR(CameraFOVCalculator::calcVertivalFOV(CameraFOVCalculator::GetHorizontalAngle(50.0f, 0.8f), 0.8f), 50.0f,
                1e-3f);
    // Changing the aspect without touching the field of view leaves the horizontal angle wrong,
    // which gives FixCamera something to correct.
    cam->SetAspect(0.5625f);
    CameraFOVCalculator::FixCamera();
    EXPECT_NEAR(CameraFOVCalculator::GetHorizontalAngle(*cam), CameraFOVCalculator::expectedHorisontalFOV, 1e-3f);
}

}  // namespace

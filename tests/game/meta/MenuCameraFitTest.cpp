// The menu camera keeps the lineup's width in view on every portrait shape.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "game/meta/MenuCameraFit.h"
#include "game/round/CameraFOVCalculator.h"
#include "support/TestWorld.h"

namespace {

using gumbrawl::CameraFOVCalculator;

// Sets a camera's aspect, lets MenuCameraFit work for one step and compares the field of view with
// the one expected for that shape. Shapes as wide as 1080 by 1920 or wider keep the authored
// vertical angle; a narrower one needs a larger angle to show the same width. The horizontal angle
// is checked separately, so no shape may lose any of the lineup.
struct ScreenShape {
    const char* name;
    float width, height;
    float fieldOfView;  // what the camera must end with
};

void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.name; }

constexpr float kAuthored = 38.0f;
// Goes from the authored vertical angle to the horizontal one at 1080 by 1920 and back at the
// phone's aspect: 38 degrees give about 21.9 across, which needs about 45.5 degrees of height at
// 390 by 844.
const float kPhoneFov = CameraFOVCalculator::calcVertivalFOV(
    CameraFOVCalculator::GetHorizontalAngle(kAuthored, 1080.0f / 1920.0f), 390.0f / 844.0f);

class MenuCameraFitShapes : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(MenuCameraFitShapes, ShowsAtLeastTheAuthoredWidth) {
    testing_support::TestWorld world;
    auto* go = engine::GameObject::Create("MenuCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    // The aspect is set before the fit is added, so the fit meets the final shape in its first
    // step.
    camera->SetAspect(GetParam().width / GetParam().height);
    auto* fit = go->AddComponent<gumbrawl::MenuCameraFit>();
    fit->authoredFieldOfView = kAuthored;
    world.Step();
    EXPECT_NEAR(camera->fieldOfView, GetParam().fieldOfView, 0.01f);
    EXPECT_GE(CameraFOVCalculator::GetHorizontalAngle(*camera),
              CameraFOVCalculator::GetHorizontalAngle(kAuthored, 1080.0f / 1920.0f) - 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuCameraFitShapes,
                         ::testing::Values(ScreenShape{"Reference", 1080, 1920, kAuthored},
                                           ScreenShape{"HalfReference", 540, 960, kAuthored},
                                           ScreenShape{"WiderThanAuthored", 900, 1200, kAuthored},
                                           ScreenShape{"NarrowPhone", 390, 844, kPhoneFov}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The world is left-handed as seen through a camera: x right, y up, z forward.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/camera/Camera.h"

using namespace engine;

namespace {

TEST(CameraConvention, RightIsRightUpIsUpAndRaysRoundTrip) {
    testing_support::TestWorld tw;
    tw.world().SetScreenSize(540, 960);
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    const glm::vec3 right = cam->WorldToScreenPoint({1, 0, 5});
    const glm::vec3 up = cam->WorldToScreenPoint({0, 1, 5});
    EXPECT_GT(right.x, 270.0f);
    EXPECT_NEAR(right.y, 480.0f, 1e-3f);
    EXPECT_GT(up.y, 480.0f);
    EXPECT_NEAR(right.z, 5.0f, 1e-4f);

    cam->transform()->SetPosition({2, 8, -6});
    cam->transform()->LookAt({0, 0, 3});
    const glm::vec3 target{1.5f, 0.0f, 4.0f};
    const glm::vec3 screen = cam->WorldToScreenPoint(target);
    const Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    const float along = glm::dot(target - ray.origin, ray.direction);
    EXPECT_LT(glm::length(ray.GetPoint(along) - target), 1e-3f) << "the ray through a projected point hits it";
    EXPECT_LT(glm::length(cam->ScreenToWorldPoint(screen) - target), 1e-3f);
}

}  // namespace

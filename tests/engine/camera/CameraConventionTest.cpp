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

// Several cameras tagged main: the first in scene order wins, whatever order
// they were enabled in, and the answer follows sibling moves and disabling.
TEST(CameraMain, OfSeveralTaggedMainTheFirstInSceneOrderWins) {
    testing_support::TestWorld tw;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* onB = b->AddComponent<Camera>();
    auto* deep = GameObject::Create("Deep", GameObject::Create("A1", a->transform())->transform());
    auto* onDeep = deep->AddComponent<Camera>();
    auto* onA2 = GameObject::Create("A2", a->transform())->AddComponent<Camera>();
    auto* untagged = GameObject::Create("First")->AddComponent<Camera>();
    untagged->isMain = false;
    untagged->gameObject()->MoveToSiblingIndex(0);
    EXPECT_EQ(Camera::main(), onDeep) << "A's subtree comes before B, A1 before A2";
    onA2->gameObject()->MoveToSiblingIndex(0);
    EXPECT_EQ(Camera::main(), onA2) << "moved before A1";
    onA2->SetEnabled(false);
    EXPECT_EQ(Camera::main(), onDeep);
    a->SetActive(false);
    EXPECT_EQ(Camera::main(), onB) << "only B's is left";
    onB->isMain = false;
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace

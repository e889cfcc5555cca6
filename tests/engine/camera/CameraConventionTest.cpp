// The world is left-handed as seen through a camera: x right, y up, z forward.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "TestWorld.h"
#include "engine/camera/Camera.h"

using namespace engine;

namespace {

// Projects world points to pixels and back, and compares the pixels with the camera's own matrices
// while the camera, its parent, its lens and the screen change. It also checks which camera
// Camera::main() picks. Each test builds a TestWorld before creating anything, since
// GameObject::Create and Camera::main() are given no world and rely on a current one.
TEST(CameraConvention, RightIsRightUpIsUpAndRaysRoundTrip) {
    testing_support::TestWorld tw;
    tw.world().SetScreenSize(540, 960);
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    // On a 540 by 960 screen the centre is (270, 480). A point one unit to the right must land
    // beyond x 270 and stay at y 480, and the z of the result is the depth in world units, here 5.
    const glm::vec3 right = cam->WorldToScreenPoint({1, 0, 5});
    const glm::vec3 up = cam->WorldToScreenPoint({0, 1, 5});
    EXPECT_GT(right.x, 270.0f);
    EXPECT_NEAR(right.y, 480.0f, 1e-3f);
    EXPECT_GT(up.y, 480.0f);
    EXPECT_NEAR(right.z, 5.0f, 1e-4f);

    // An off-axis pose makes every component of position and rotation count; from the origin,
    // several sign mistakes would cancel out.
    cam->transform()->SetPosition({2, 8, -6});
    cam->transform()->LookAt({0, 0, 3});
    const glm::vec3 target{1.5f, 0.0f, 4.0f};
    const glm::vec3 screen = cam->WorldToScreenPoint(target);
    const Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    // The dot product gives the distance along the ray to the point nearest the target, so what
    // remains between the two is how far the ray misses.
    const float along = glm::dot(target - ray.origin, ray.direction);
    EXPECT_LT(glm::length(ray.GetPoint(along) - target), 1e-3f) << "the ray through a projected point hits it";
    // The z kept in screen is the depth from the projection; without it a pixel would name a whole
    // ray and not one point.
    EXPECT_LT(glm::length(cam->ScreenToWorldPoint(screen) - target), 1e-3f);
}

// Several cameras tagged main: the first in scene order wins, whatever order
// they were enabled in, and the answer follows sibling moves and disabling.
// The view-projection is remembered between calls; each change that moves the
// picture must still show: the camera moved (or its parent), its lens, the
// screen size and a forced aspect.
TEST(CameraConvention, AProjectedPointFollowsEveryChangeOfTheCamera) {
    testing_support::TestWorld tw;
    tw.world().SetScreenSize(540, 960);
    auto* rig = GameObject::Create("rig");
    auto* cam = GameObject::Create("cam", rig->transform())->AddComponent<Camera>();
    const glm::vec3 point{1.0f, 0.5f, 6.0f};
    // Works the pixel out from the matrices on each call, as a reference for WorldToScreenPoint.
    // Dividing by w gives -1 to 1, which is mapped to 0 to pixelSize: a clip x of 0 on a 540 wide
    // screen becomes 270.
    auto fresh = [&] {
        const glm::vec4 clip = cam->projectionMatrix() * cam->viewMatrix() * glm::vec4(point, 1.0f);
        return glm::vec2((clip.x / clip.w + 1.0f) * 0.5f * cam->pixelSize().x,
                         (clip.y / clip.w + 1.0f) * 0.5f * cam->pixelSize().y);
    };
    glm::vec2 last = glm::vec2(cam->WorldToScreenPoint(point));
    // The changes add up: each one starts from the camera the previous one left. The forced aspect
    // of 1 follows a 960 by 540 screen, whose own ratio is about 1.78, so it does move the point.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moved",
         [&] {
             cam->transform()->SetPosition({0.5f, 1.0f, -1.0f});
         }},
        {"turned",
         [&] {
             cam->transform()->LookAt({0.0f, 0.0f, 6.0f});
         }},
        {"parent moved",
         [&] {
             rig->transform()->SetPosition({-0.5f, 0.0f, 0.5f});
         }},
        {"field of view", [&] { cam->fieldOfView = 40.0f; }},
        {"screen size", [&] { tw.world().SetScreenSize(960, 540); }},
        {"forced aspect", [&] { cam->SetAspect(1.0f); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        const glm::vec2 now = glm::vec2(cam->WorldToScreenPoint(point));
        // Both checks are needed. Agreement with fresh() alone would also pass for a change that
        // had no effect at all.
        EXPECT_GT(glm::length(now - last), 1e-3f) << what << ": the point did not move on screen";
        EXPECT_LT(glm::length(now - fresh()), 1e-3f) << what;
        last = now;
    }
}

TEST(CameraMain, OfSeveralTaggedMainTheFirstInSceneOrderWins) {
    testing_support::TestWorld tw;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* onB = b->AddComponent<Camera>();
    // Cameras are added to B, Deep and A2 in that order, while a walk of the tree meets Deep, A2,
    // B, so creation order would give a different winner.
    auto* deep = GameObject::Create("Deep", GameObject::Create("A1", a->transform())->transform());
    auto* onDeep = deep->AddComponent<Camera>();
    auto* onA2 = GameObject::Create("A2", a->transform())->AddComponent<Camera>();
    auto* untagged = GameObject::Create("First")->AddComponent<Camera>();
    untagged->isMain = false;
    // Placed ahead of A, this camera would win if isMain were ignored.
    untagged->gameObject()->MoveToSiblingIndex(0);
    EXPECT_EQ(Camera::main(), onDeep) << "A's subtree comes before B, A1 before A2";
    onA2->gameObject()->MoveToSiblingIndex(0);
    EXPECT_EQ(Camera::main(), onA2) << "moved before A1";
    onA2->SetEnabled(false);
    EXPECT_EQ(Camera::main(), onDeep);
    // Switching off A takes Deep out as well, although Deep's own camera is still enabled.
    a->SetActive(false);
    EXPECT_EQ(Camera::main(), onB) << "only B's is left";
    onB->isMain = false;
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace

// World matrices and rotations follow every change above them, however often
// a parent moves between two reads, and versions move on for whoever caches shapes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TestWorld.h"

using namespace engine;

namespace {

TEST(TransformTest, RepeatedParentMovesBetweenReadsStayExact) {
    testing_support::TestWorld tw;
    auto* root = GameObject::Create("root")->transform();
    auto* mid = GameObject::Create("mid", root)->transform();
    auto* leaf = GameObject::Create("leaf", mid)->transform();
    mid->SetLocalPosition({1, 0, 0});
    leaf->SetLocalPosition({0, 0, 2});
    EXPECT_EQ(leaf->position(), glm::vec3(1, 0, 2));
    const uint64_t seen = leaf->version();

    root->SetLocalPosition({5, 0, 0});
    root->SetLocalPosition({7, 0, 0});  // the subtree is already dirty here
    mid->SetLocalScale({2, 2, 2});
    root->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_NE(leaf->version(), seen);
    const glm::vec3 p = leaf->position();
    // leaf: mid scale 2 → (0,0,4); + mid offset (1,0,0); rotated 90° about y: (x,z) → (z,-x); + (7,0,0)
    EXPECT_NEAR(p.x, 11.0f, 1e-4f);
    EXPECT_NEAR(p.z, -1.0f, 1e-4f);

    const uint64_t afterRead = leaf->version();
    root->SetLocalPosition({0, 0, 0});
    EXPECT_NE(leaf->version(), afterRead) << "a change after a read is always seen";
    auto* late = GameObject::Create("late", leaf)->transform();
    EXPECT_NEAR(late->position().x, 4.0f, 1e-4f);
}

// Setting what a transform holds moves nothing: no version moves on below it and
// no watched move is counted; a different value, even -0 for +0, does.
TEST(TransformTest, SettingTheHeldValueMarksNothingMoved) {
    testing_support::TestWorld tw;
    auto* root = GameObject::Create("root")->transform();
    auto* leaf = GameObject::Create("leaf", root)->transform();
    leaf->Watch();
    root->SetLocalPosition({1, 0, 2});
    root->SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    root->SetLocalScale({2, 2, 2});
    (void)leaf->position();
    const uint64_t version = leaf->version(), moves = Transform::watchedMoves();

    root->SetLocalPosition(root->localPosition());
    root->SetLocalRotation(root->localRotation());
    root->SetLocalScale(root->localScale());
    root->SetPosition(root->position());
    EXPECT_EQ(leaf->version(), version);
    EXPECT_EQ(Transform::watchedMoves(), moves);

    root->SetLocalPosition({1, -0.0f, 2});
    EXPECT_NE(leaf->version(), version);
    EXPECT_GT(Transform::watchedMoves(), moves);
    EXPECT_EQ(leaf->position(), glm::vec3(1, 0, 2));
}

// The world rotation as the product of the local rotations from the root down.
glm::quat ChainRotation(const Transform* t) {
    const Transform* p = t->parent();
    return p ? ChainRotation(p) * t->localRotation() : t->localRotation();
}

TEST(TransformTest, CachedWorldRotationFollowsEveryChangeAbove) {
    testing_support::TestWorld tw;
    auto* root = GameObject::Create("root")->transform();
    auto* mid = GameObject::Create("mid", root)->transform();
    auto* leaf = GameObject::Create("leaf", mid)->transform();
    auto* other = GameObject::Create("other")->transform();
    const auto turn = [](float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); };
    root->SetLocalRotation(turn(30, {0, 1, 0}));
    mid->SetLocalRotation(turn(45, {1, 0, 0}));
    leaf->SetLocalRotation(turn(-20, {0, 0, 1}));
    other->SetLocalRotation(turn(70, {0, 1, 0}));
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const std::vector<Case> cases = {
        {"the root turns",
         [&] {
             root->SetLocalRotation(turn(80, {0, 1, 0}));
         }},
        {"the middle turns twice between reads",
         [&] {
             mid->SetLocalRotation(turn(10, {1, 0, 0}));
             mid->SetLocalRotation(turn(-35, {0, 1, 0}));
         }},
        {"the root is set in world space",
         [&] {
             root->SetRotation(turn(15, {0, 0, 1}));
         }},
        {"the leaf is set in world space",
         [&] {
             leaf->SetRotation(turn(90, {0, 1, 0}));
         }},
        {"the middle moves under another parent, keeping its world pose", [&] { mid->SetParent(other, true); }},
        {"the middle moves back, keeping its local pose", [&] { mid->SetParent(root, false); }},
        {"the leaf looks at a point",
         [&] {
             leaf->LookAt({3, 1, -2});
         }},
    };
    for (const Case& c : cases) {
        (void)leaf->rotation();  // read before each change, so a stale cache would show
        c.apply();
        EXPECT_EQ(leaf->rotation(), ChainRotation(leaf)) << c.change;
        EXPECT_EQ(mid->rotation(), ChainRotation(mid)) << c.change;
        const glm::vec3 fwd = leaf->forward(), wanted = ChainRotation(leaf) * glm::vec3(0, 0, 1);
        EXPECT_EQ(fwd, wanted) << c.change;
    }
}

}  // namespace

// World matrices follow every change above them, however often a parent
// moves between two reads, and versions move on for whoever caches shapes.
#include <gtest/gtest.h>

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

}  // namespace

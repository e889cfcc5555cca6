/*
 * Bakes navigation meshes in small scenes and checks them from outside, by point sampling, path
 * corners, log text and agent state. Most cases start from the ready NavScene. The no-walkable and
 * children cases build their own world, placing every source between BeginBuild and EndBuild and
 * querying the surface only after that.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/nav/NavTestScene.h"

namespace {

using nav_test::NavScene;

TEST(NavMeshSurface, BakesGroundAndCutsTheObstacleOut) {
    NavScene s;
    ASSERT_TRUE(s.surface->hasNavMesh());
    EXPECT_GT(s.surface->polygonCount(), 1);

    glm::vec3 hit;
    // The plane reaches x = 10 and z = 20 and the block ends at x = 2, so this point is well
    // inside open ground.
    EXPECT_TRUE(s.surface->SamplePosition({6.0f, 0.0f, 10.0f}, 0.3f, hit));
    EXPECT_NEAR(hit.y, 0.0f, 0.15f);
    // The block and a band of the agent radius around it are not walkable.
    EXPECT_FALSE(s.surface->SamplePosition({0.0f, 0.0f, 0.0f}, 0.3f, hit));
    // The block's face is at x = 2. This point is 0.2 outside it and a 0.1 search reaches x = 2.3
    // at most, so a miss shows that the margin extends past there.
    EXPECT_FALSE(s.surface->SamplePosition({2.2f, 0.0f, 0.0f}, 0.1f, hit));
    // Outside the plane there is nothing.
    EXPECT_FALSE(s.surface->SamplePosition({15.0f, 0.0f, 0.0f}, 1.0f, hit));
}

TEST(NavMeshSurface, PathGoesAroundTheObstacle) {
    NavScene s;
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(s.surface->CalculatePath({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 10.0f}, corners));
    // Start and end are two corners, so a third proves at least one bend.
    ASSERT_GE(corners.size(), 3u);
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    // The straight line is 20 long, and a path through the block would come close to that.
    EXPECT_GT(length, 20.5f);
    for (const auto& c : corners) EXPECT_TRUE(std::abs(c.x) >= 2.4f || std::abs(c.z) >= 2.4f) << c.x << "," << c.z;

    NavScene open(false);
    ASSERT_TRUE(open.surface->CalculatePath({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 10.0f}, corners));
    // The vector still holds the earlier path, so a size of 2 also shows that the call replaces
    // old corners instead of appending.
    EXPECT_EQ(corners.size(), 2u);
}

TEST(NavMeshSurface, NothingWalkableBuildsNoMeshAndSaysWhy) {
    // Created before the build so that messages logged while baking are captured.
    engine::LogCapture log;
    testing_support::TestWorld tw;
    tw.world().BeginBuild();
    auto* block = engine::GameObject::Create("Block")->AddComponent<engine::NavMeshSource>();
    block->area = engine::NavMeshArea::NotWalkable;
    auto* surface = engine::GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
    tw.world().EndBuild();
    EXPECT_FALSE(surface->hasNavMesh());
    EXPECT_TRUE(log.Contains("no walkable source"));
}

TEST(NavMeshSurface, ChildrenModeBakesOnlyItsOwnSources) {
    testing_support::TestWorld tw;
    tw.world().BeginBuild();
    auto* root = engine::GameObject::Create("Lane");
    auto* surface = root->AddComponent<engine::NavMeshSurface>();
    surface->collectObjects = engine::NavMeshCollectObjects::Children;
    auto* mine = engine::GameObject::Create("Mine", root->transform())->AddComponent<engine::NavMeshSource>();
    mine->size = {4.0f, 0.0f, 4.0f};
    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::NavMeshSource>();
    other->transform()->SetPosition({20.0f, 0.0f, 0.0f});
    other->size = {4.0f, 0.0f, 4.0f};
    tw.world().EndBuild();
    glm::vec3 hit;
    EXPECT_TRUE(surface->SamplePosition({0.0f, 0.0f, 0.0f}, 0.2f, hit));
    // The probe is at the centre of the other source, while this surface's own ground ends at x =
    // 2, far beyond the 0.5 search.
    EXPECT_FALSE(surface->SamplePosition({20.0f, 0.0f, 0.0f}, 0.5f, hit));
}

TEST(NavMeshSurface, DisablingTakesItsAgentsOffTheMesh) {
    NavScene s;
    auto* a = s.Agent({5.0f, 0.0f, 5.0f});
    ASSERT_TRUE(a->isOnNavMesh());
    s.surface->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isOnNavMesh());
    const glm::vec3 before = a->transform()->position();
    s.tw.Step(10);
    // The comparison is exact: ten steps without a mesh may not shift the agent at all.
    EXPECT_EQ(a->transform()->position(), before);
    s.surface->gameObject()->SetActive(true);
    EXPECT_TRUE(a->isOnNavMesh());
}

}  // namespace

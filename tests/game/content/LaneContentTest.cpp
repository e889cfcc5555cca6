/*
 * Builds the lane scene and checks it against the shared layout constants, so that moving a lane,
 * its ends or its spawn point away from them fails here. It then queries the scene's navigation
 * mesh for paths, which must run the length of each lane but never from an outer lane to the
 * middle one.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/round/lanes/LaneEnd.h"
#include "tests/game/support/LaneTestScene.h"

namespace {

using namespace lanes_test;

TEST(LaneContent, LanesStandAtTheSharedLayoutOnSeparateWalkableStrips) {
    LaneScene scene;
    auto* surface = scene.tw.world().FindFirstObjectOfType<engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->hasNavMesh());
    for (int i = 0; i < 3; ++i) {
        Lane* lane = scene.lanes[size_t(i)];
        EXPECT_EQ(lane->laneName, LaneName(i));
        EXPECT_EQ(lane->PlayerWallPoint(), glm::vec3(layout::kLaneX[i], 0.0f, layout::kPlayerLaneEndZ));
        EXPECT_EQ(lane->EnemyWallPoint(), glm::vec3(layout::kLaneX[i], 0.0f, layout::kEnemyLaneEndZ));
        // An end receives the opposing side: the player's end takes enemy units, the enemy's end
        // the player's.
        EXPECT_EQ(lane->playerLaneEnd->recievedAllegiance, AllegianceType::ENEMY);
        EXPECT_EQ(lane->enemyLaneEnd->recievedAllegiance, AllegianceType::PLAYER);
        for (LaneEnd* end : {lane->playerLaneEnd.Get(), lane->enemyLaneEnd.Get()}) {
            auto* box = end->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger());
            EXPECT_EQ(end->lane.Get(), lane);
        }
        const glm::vec3 spawn = lane->enemySpawnPoint->position();
        EXPECT_EQ(spawn, layout::EnemySpawnPoint(i));
        // Spawned enemies face down the lane towards negative z; -0.99 allows about 8 degrees of
        // turn.
        EXPECT_LT(lane->enemySpawnPoint->forward().z, -0.99f);

        // Walkable from the input cell to the far wall...
        std::vector<glm::vec3> path;
        ASSERT_TRUE(
            surface->CalculatePath(layout::LaneInputCell(i) + glm::vec3(0, 0, 1.0f), lane->EnemyWallPoint(), path));
        // The path must also finish at the far wall, not merely exist.
        EXPECT_NEAR(path.back().z, layout::kEnemyLaneEndZ, 0.2f);
    }
    // ...but not across to the next lane: the strips do not touch.
    std::vector<glm::vec3> across;
    // Tried from both outer lanes, once straight across at one depth and once on a long diagonal
    // from z 3 to z 20.
    EXPECT_FALSE(surface->CalculatePath({layout::kLaneX[0], 0, 10.0f}, {layout::kLaneX[1], 0, 10.0f}, across));
    EXPECT_FALSE(surface->CalculatePath({layout::kLaneX[2], 0, 3.0f}, {layout::kLaneX[1], 0, 20.0f}, across));
}

}  // namespace

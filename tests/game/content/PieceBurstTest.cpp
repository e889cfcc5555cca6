// Bursts of pieces: they fly, go after their lifetime, and the next burst of
// the same pieces under the same parent reuses a spent one instead of making
// new objects (a merge's sparks then cost no allocation after the first).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/PieceBurst.h"
#include "support/TestWorld.h"

namespace {

using namespace gumbrawl;

struct Bursts : ::testing::Test {
    // Must be declared before the parent, whose initializer already creates an object and so needs
    // a world to put it in.
    testing_support::TestWorld tw;
    engine::GameObject* parent = engine::GameObject::Create("Board");
    // Sets only the count and the lifetime and leaves the rest of the style at its defaults. The
    // tests step 0.6 s to get past the 0.5 s lifetime.
    BurstStyle sparks = [] {
        BurstStyle s;
        s.count = 6;
        s.lifetime = 0.5f;
        return s;
    }();

    // Counts active objects only, while AllBursts also includes inactive ones; the difference
    // between the two is the spent bursts waiting to be reused.
    int LiveBursts() const { return int(parent->GetComponentsInChildren<PieceBurst>().size()); }
    int AllBursts() const { return int(parent->GetComponentsInChildren<PieceBurst>(true).size()); }
};

TEST_F(Bursts, PiecesFlyFromThePointAndTheBurstGoesAfterItsLifetime) {
    const glm::vec3 at{1.0f, 0.5f, -2.0f};
    PieceBurst* burst = PieceBurst::Spawn(parent->transform(), at, sparks, {1, 0, 0, 1});
    ASSERT_NE(burst, nullptr);
    const auto pieces = burst->GetComponentsInChildren<engine::MeshRenderer>();
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_EQ(LiveBursts(), 1);
    tw.Step(6);
    // Measured from the spawn point, where the pieces start, so the distance is purely what they
    // have flown.
    for (const auto* piece : pieces) EXPECT_GT(glm::distance(piece->transform()->position(), at), 0.05f);
    tw.StepSeconds(0.6);
    EXPECT_EQ(LiveBursts(), 0) << "nothing of it is drawn any more";
}

TEST_F(Bursts, ASpentBurstFliesAgainFromTheNewPointInTheNewColour) {
    PieceBurst* first = PieceBurst::Spawn(parent->transform(), {0, 0, 0}, sparks, {1, 0, 0, 1});
    tw.StepSeconds(0.6);
    const glm::vec3 there{3.0f, 1.0f, 4.0f};
    PieceBurst* second = PieceBurst::Spawn(parent->transform(), there, sparks, {0, 0, 1, 1});
    EXPECT_EQ(second, first) << "the spent burst is reused";
    EXPECT_EQ(AllBursts(), 1);
    EXPECT_EQ(LiveBursts(), 1);
    // Read before any step, so a reused burst must restart its age, positions and scale inside
    // Spawn rather than on its next frame.
    EXPECT_FLOAT_EQ(second->Age(), 0.0f);
    for (const auto* piece : second->GetComponentsInChildren<engine::MeshRenderer>()) {
        EXPECT_NEAR(glm::distance(piece->transform()->position(), there), 0.0f, 1e-4f) << "starts at the new point";
        // Holds only if asking for the same colour again gives the same material, so the
        // recoloured pieces share it.
        EXPECT_EQ(piece->sharedMaterials.at(0), PieceBurst::MaterialFor({0, 0, 1, 1}));
        EXPECT_NEAR(piece->transform()->localScale().x, sparks.size, 1e-5f) << "full size again";
    }
    tw.StepSeconds(0.6);
    EXPECT_EQ(LiveBursts(), 0);
}

// Reuse needs a spent burst with the same pieces. The second spawn finds the first still flying;
// later both are spent, but cubes and a count of nine match neither, so the total is 2 + 1 + 1 =
// 4.
TEST_F(Bursts, BurstsInFlightOrOfOtherPiecesAreNotTaken) {
    PieceBurst* flying = PieceBurst::Spawn(parent->transform(), {0, 0, 0}, sparks, {1, 0, 0, 1});
    PieceBurst* second = PieceBurst::Spawn(parent->transform(), {0, 0, 0}, sparks, {1, 0, 0, 1});
    EXPECT_NE(second, flying) << "both fly at once";
    tw.StepSeconds(0.6);
    BurstStyle debris = sparks;
    debris.cubes = true;
    PieceBurst* stones = PieceBurst::Spawn(parent->transform(), {0, 0, 0}, debris, {0.5f, 0.5f, 0.5f, 1});
    EXPECT_NE(stones, flying);
    EXPECT_NE(stones, second);
    BurstStyle more = sparks;
    more.count = 9;
    PieceBurst* larger = PieceBurst::Spawn(parent->transform(), {0, 0, 0}, more, {1, 0, 0, 1});
    EXPECT_EQ(larger->GetComponentsInChildren<engine::MeshRenderer>().size(), 9u);
    EXPECT_EQ(AllBursts(), 4);
}

}  // namespace

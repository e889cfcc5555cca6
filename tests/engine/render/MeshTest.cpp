/*
 * Checks what a Mesh holds on to in two modes: normally its vertex and index lists stay, and while
 * a DrawDataOff object is alive just the triangle counts and bounds remain. The comparison test
 * builds the same props in both modes, so the kept meshes have to be made before that object is
 * declared. The last test fills one mesh twice and calls MarkChanged after each filling, which is
 * the call that takes new lists into the totals.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "DrawDataOff.h"
#include "engine/render/Primitives.h"

namespace {

using namespace engine;

// Two submeshes merged from primitives, as a level's dressing is built.
MeshPtr MergedProps() {
    const MeshPtr box = Primitives::RoundedBox({1, 1, 1}, 0.12f, 2), sphere = Primitives::Sphere(0.5f, 12, 8);
    auto merged = std::make_shared<Mesh>();
    // The last argument picks the submesh: both boxes go to 0 and the sphere to 1, so three
    // appends give two submeshes.
    merged->Append(*box, glm::translate(glm::mat4(1.0f), {3, 0, 0}), 0);
    merged->Append(*sphere, glm::scale(glm::translate(glm::mat4(1.0f), {0, 2, -1}), glm::vec3(2.0f)), 1);
    merged->Append(*box, glm::translate(glm::mat4(1.0f), {-2, 0.5f, 4}), 0);
    return merged;
}

TEST(MeshDrawData, KeptByDefaultForTheWindowToUpload) {
    const MeshPtr m = MergedProps();
    EXPECT_FALSE(m->geometryDropped());
    ASSERT_EQ(m->subMeshCount(), 2);
    EXPECT_FALSE(m->vertices.empty());
    EXPECT_EQ(m->triangleCount(0), m->submeshes[0].size() / 3);
    EXPECT_EQ(m->triangleCount(1), m->submeshes[1].size() / 3);
}

TEST(MeshDrawData, WithoutItAMeshKeepsCountsAndBoundsButNoLists) {
    const MeshPtr kept = MergedProps(), keptBox = Primitives::Box({1, 2, 3});
    const testing_support::DrawDataOff off;
    const MeshPtr dropped = MergedProps(), droppedBox = Primitives::Box({1, 2, 3});
    for (const Mesh* m : {dropped.get(), droppedBox.get()}) {
        EXPECT_TRUE(m->geometryDropped()) << m->name;
        // Capacity is checked, not size, because a cleared vector can be empty and still own its
        // memory.
        EXPECT_EQ(m->vertices.capacity(), 0u) << m->name;
        for (const auto& list : m->submeshes) EXPECT_EQ(list.capacity(), 0u) << m->name;
    }
    ASSERT_EQ(dropped->subMeshCount(), kept->subMeshCount());
    for (int s = 0; s < kept->subMeshCount(); ++s) EXPECT_EQ(dropped->triangleCount(s), kept->triangleCount(s)) << s;
    EXPECT_EQ(droppedBox->triangleCount(0), keptBox->triangleCount(0));
    // A built mesh's bounds are exact; merged from emptied parts they hold the
    // parts' boxes, so they may only be larger.
    EXPECT_EQ(droppedBox->bounds().min, keptBox->bounds().min);
    EXPECT_EQ(droppedBox->bounds().max, keptBox->bounds().max);
    for (int a = 0; a < 3; ++a) {
        EXPECT_LE(dropped->bounds().min[a], kept->bounds().min[a] + 1e-4f) << a;
        EXPECT_GE(dropped->bounds().max[a], kept->bounds().max[a] - 1e-4f) << a;
        // The bounds may grow, but by less than 0.2 on an axis, so a loose box cannot pass
        // unnoticed.
        EXPECT_NEAR(dropped->bounds().size()[a], kept->bounds().size()[a], 0.2f) << a;
    }
}

TEST(MeshDrawData, AnEmptiedMeshGrowsByWhatIsAddedLater) {
    const testing_support::DrawDataOff off;
    Mesh m;
    m.vertices = {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}};
    m.submeshes = {{0, 1, 2}};
    m.MarkChanged();
    // The second triangle is written as if the mesh were new, with indices from 0 again, yet the
    // totals add up: 1 + 1 = 2 triangles.
    m.vertices = {{{-2, 0, 0}}, {{0, 0, 5}}, {{0, 1, 0}}};
    m.submeshes[0] = {0, 1, 2};
    m.MarkChanged();
    EXPECT_EQ(m.triangleCount(0), 2u);
    EXPECT_EQ(m.bounds().min, glm::vec3(-2, 0, 0));
    // The union of both fillings: x = 1 comes from the first triangle, z = 5 from the second.
    EXPECT_EQ(m.bounds().max, glm::vec3(1, 1, 5));
    EXPECT_EQ(m.triangleCount(1), 0u);  // no such submesh
}

}  // namespace

/*
 * Runs one geometric check over six primitive shapes, then checks box sharing and Append on their
 * own. The test parameter is an index into Shapes(), which builds its table anew on each call,
 * once in the test body and once for the case name. The range given at the instantiation therefore
 * has to match the length of that table.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/render/Primitives.h"
#include "support/CaseName.h"

namespace {

using namespace engine;

struct Shape {
    const char* name;
    MeshPtr mesh;
    glm::vec3 size;
};

class PrimitiveShapes : public ::testing::TestWithParam<int> {};

std::vector<Shape> Shapes() {
    return {{"box", Primitives::Box({1, 2, 3}), {1, 2, 3}},
            {"sphere", Primitives::Sphere(0.5f), {1, 1, 1}},
            {"capsule", Primitives::Capsule(0.5f, 2.0f), {1, 2, 1}},
            {"cylinder", Primitives::Cylinder(0.5f, 1.5f), {1, 1.5f, 1}},
            {"cone", Primitives::Cone(0.5f, 1.0f), {1, 1, 1}},
            {"rounded box", Primitives::RoundedBox({1, 0.6f, 0.8f}, 0.2f), {1, 0.6f, 0.8f}}};
}

TEST_P(PrimitiveShapes, SizeAndOutwardFacingTriangles) {
    const Shape s = Shapes()[size_t(GetParam())];
    const Mesh& m = *s.mesh;
    ASSERT_EQ(m.subMeshCount(), 1) << s.name;
    const glm::vec3 size = m.bounds().size();
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], s.size[a], 0.02f) << s.name << " axis " << a;
    EXPECT_NEAR(glm::length(m.bounds().center()), 0.0f, 1e-3f) << s.name;
    // Convex shapes around the origin: every real triangle winds outwards
    // (counter-clockwise seen from outside) and its normals agree.
    int faces = 0;
    const auto& idx = m.submeshes[0];
    ASSERT_EQ(idx.size() % 3, 0u);
    for (size_t i = 0; i < idx.size(); i += 3) {
        const Vertex& a = m.vertices[idx[i]];
        const Vertex& b = m.vertices[idx[i + 1]];
        const Vertex& c = m.vertices[idx[i + 2]];
        // The order of the edges sets the sign. For a = (1,0,0), b = (0,1,0), c = (0,0,1) the
        // product is (1,1,1), which points away from the origin.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(n) < 1e-7f) continue;  // degenerate at poles
        const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
        EXPECT_GT(glm::dot(n, centre), 0.0f) << s.name << " triangle " << i / 3;
        EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0.0f) << s.name << " triangle " << i / 3;
        ++faces;
    }
    // Guards against a mesh whose triangles were nearly all skipped as degenerate, which would
    // pass the loop without a real check.
    EXPECT_GT(faces, 10) << s.name;
}

// gtest does not accept spaces in a case name, and "rounded box" has one, so the names go through
// CaseName.
INSTANTIATE_TEST_SUITE_P(All, PrimitiveShapes, ::testing::Range(0, 6), [](const ::testing::TestParamInfo<int>& info) {
    return testing_support::CaseName(Shapes()[size_t(info.param)].name);
});

TEST(Primitives, DefaultBoxIsSharedAndAppendMakesSubmeshes) {
    // This compares the two shared pointers, so it holds for one common mesh and not for two equal
    // ones.
    EXPECT_EQ(Primitives::Box(), Primitives::Box());
    Mesh combined;
    combined.Append(*Primitives::Box(), glm::translate(glm::mat4(1.0f), glm::vec3(2, 0, 0)), 1);
    EXPECT_EQ(combined.subMeshCount(), 2);
    // Appending to submesh 1 of an empty mesh also creates submesh 0, which stays empty.
    EXPECT_TRUE(combined.submeshes[0].empty());
    // The box is one unit wide and moved by 2, so its left side is at 2 - 0.5 = 1.5.
    EXPECT_NEAR(combined.bounds().min.x, 1.5f, 1e-5f);
}

}  // namespace

/*
 * Produces the world-space triangles that a navmesh bake takes from one object, either from its
 * own mesh or from a box built on the fly. Output is appended to shared arrays, so several sources
 * can fill the same ones in turn. Winding matters, because the bake's slope test accepts only
 * faces whose normal points up.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/core/Transform.h"

namespace engine {

namespace {
void Push(std::vector<float>& verts, const glm::vec3& p) {
    verts.push_back(p.x);
    verts.push_back(p.y);
    verts.push_back(p.z);
}
// Adds a triangle so that its winding normal points along `outward`.
void AddTri(std::vector<float>& verts, std::vector<int>& tris, glm::vec3 a, glm::vec3 b, glm::vec3 c,
            const glm::vec3& outward) {
    // Swapping two corners flips the normal. With a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross
    // product is (0,-1,0); for an upward face the dot product is -1, so b and c trade places.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, c);
    const int base = static_cast<int>(verts.size() / 3);
    Push(verts, a);
    Push(verts, b);
    Push(verts, c);
    tris.push_back(base);
    tris.push_back(base + 1);
    tris.push_back(base + 2);
}
}  // namespace

// The returned count covers only triangles really added, so the caller can append exactly as many
// area flags and keep both arrays in step.
int NavMeshSource::CollectTriangles(std::vector<float>& verts, std::vector<int>& tris) const {
    const Transform* t = transform();
    const size_t before = tris.size();
    if (shape == NavMeshSourceShape::Mesh) {
        // Indices are local to this source and must be shifted past the vertices already there:
        // with 24 floats present, base is 8 and triangle 0, 1, 2 becomes 8, 9, 10. The winding is
        // kept as given.
        const int base = static_cast<int>(verts.size() / 3);
        for (const auto& v : vertices) Push(verts, t->TransformPoint(v));
        // One or two leftover indices at the end are ignored: 7 indices give two triangles.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            const int n = static_cast<int>(vertices.size());
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // bad index: skipped
            tris.push_back(base + a);
            tris.push_back(base + b);
            tris.push_back(base + c);
        }
        return static_cast<int>((tris.size() - before) / 3);
    }
    // A negative size gives the same box as a positive one.
    const glm::vec3 h = glm::abs(size) * 0.5f;
    // Signs pick the corner: for a size of (4, 2, 6) around a zero center, corner(1, 1, -1) is (2,
    // 1, -3) before the transform is applied.
    auto corner = [&](float sx, float sy, float sz) {
        return t->TransformPoint(center + glm::vec3(sx * h.x, sy * h.y, sz * h.z));
    };
    const glm::vec3 up = t->TransformDirection({0, 1, 0});
    // Top face (the walkable one).
    const glm::vec3 t00 = corner(-1, 1, -1), t01 = corner(-1, 1, 1), t10 = corner(1, 1, -1), t11 = corner(1, 1, 1);
    AddTri(verts, tris, t00, t01, t10, up);
    AddTri(verts, tris, t10, t01, t11, up);
    // A flat source ends with the 2 top triangles; a box with height has 12. On an upright
    // walkable box the sides are too steep and the bottom faces down, so only the top becomes
    // ground.
    if (h.y > 0.0f) {
        const glm::vec3 b00 = corner(-1, -1, -1), b01 = corner(-1, -1, 1), b10 = corner(1, -1, -1),
                        b11 = corner(1, -1, 1);
        const glm::vec3 right = t->TransformDirection({1, 0, 0}), fwd = t->TransformDirection({0, 0, 1});
        AddTri(verts, tris, b00, b10, b01, -up);
        AddTri(verts, tris, b10, b11, b01, -up);
        AddTri(verts, tris, b10, t10, b11, right);
        AddTri(verts, tris, b11, t10, t11, right);
        AddTri(verts, tris, b00, b01, t00, -right);
        AddTri(verts, tris, b01, t01, t00, -right);
        AddTri(verts, tris, b01, b11, t01, fwd);
        AddTri(verts, tris, b11, t11, t01, fwd);
        AddTri(verts, tris, b00, t00, b10, -fwd);
        AddTri(verts, tris, b10, t00, t10, -fwd);
    }
    return static_cast<int>((tris.size() - before) / 3);
}

}  // namespace engine

/*
 * Builds simple meshes from three helpers: AddQuad for flat faces, Lathe for surfaces turned
 * around the y axis, and Disc for flat caps. Each shape makes a mesh with one empty submesh, lets
 * the helpers append vertices and indices to it, and passes it through Finish, which names it and
 * computes its bounds. The helpers write to submesh 0 without checking, so it must exist first.
 * Triangles run counter-clockwise seen from outside, and new geometry must keep to that.
 */
#include "engine/render/Primitives.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace engine {
namespace {

constexpr float kPi = glm::pi<float>();

MeshPtr Finish(MeshPtr mesh, const char* name) {
    mesh->name = name;
    if (mesh->submeshes.empty()) mesh->submeshes.emplace_back();
    mesh->MarkChanged();
    return mesh;
}

// Corners go counter-clockwise as seen from the side that n points to. Each quad has its own four
// vertices, so neighbouring faces keep separate normals and the edge between them stays sharp.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    const uint32_t base = uint32_t(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {1, 0}});
    m.vertices.push_back({c, n, {1, 1}});
    m.vertices.push_back({d, n, {0, 1}});
    auto& idx = m.submeshes[0];
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A lathe: rings of (radius, y, normal) profile points revolved around y.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (radial, y)
};

// The profile must run from bottom to top, or the triangles face inwards, and needs at least two
// points because v divides by the size minus one.
void Lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    const uint32_t base = uint32_t(m.vertices.size());
    // One extra column repeats the first position at the seam, so that u can reach 1 there instead
    // of jumping back to 0.
    const int cols = segments + 1;
    for (size_t r = 0; r < profile.size(); ++r) {
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * float(s) / float(segments);
            const float cx = std::sin(a), cz = std::cos(a);
            const ProfilePoint& p = profile[r];
            glm::vec3 n(p.normal.x * cx, p.normal.y, p.normal.x * cz);
            // Normalising a zero vector would give NaN, so a zero normal is left as it is.
            if (glm::dot(n, n) > 0) n = glm::normalize(n);
            m.vertices.push_back({{p.radius * cx, p.y, p.radius * cz},
                                  n,
                                  {float(s) / float(segments), float(r) / float(profile.size() - 1)}});
        }
    }
    auto& idx = m.submeshes[0];
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            // With 20 segments a ring has 21 vertices, so ring 1, segment 3 starts at base + 24
            // and the vertex above it is base + 45.
            const uint32_t i0 = base + uint32_t(r * size_t(cols) + size_t(s));
            const uint32_t i1 = i0 + 1, i2 = i0 + uint32_t(cols), i3 = i2 + 1;
            // Counter-clockwise seen from outside.
            idx.insert(idx.end(), {i0, i1, i2, i1, i3, i2});
        }
    }
}

// The rim gets vertices of its own, because the wall it meets needs sideways normals while the cap
// needs vertical ones.
void Disc(Mesh& m, float radius, float y, bool up, int segments) {
    const uint32_t centre = uint32_t(m.vertices.size());
    const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * float(s) / float(segments);
        m.vertices.push_back({{radius * std::sin(a), y, radius * std::cos(a)},
                              n,
                              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
    }
    auto& idx = m.submeshes[0];
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = centre + 1 + uint32_t(s), b = a + 1;
        // Angles run from +z towards +x, which is counter-clockwise seen from above; a cap facing
        // down swaps the two rim vertices.
        if (up) idx.insert(idx.end(), {centre, a, b});
        else idx.insert(idx.end(), {centre, b, a});
    }
}

std::vector<ProfilePoint> SphereProfile(float radius, int rings, float yTop, float yBottom) {
    // Upper hemisphere centred at yTop, lower at yBottom (equal for a sphere).
    std::vector<ProfilePoint> out;
    // Each half gets rings / 2 bands, so 12 rings give 6 bands and 7 points per half, 14 in total.
    // An odd count rounds down.
    const int half = std::max(1, rings / 2);
    for (int r = 0; r <= half; ++r) {  // bottom pole to equator
        const float t = -kPi * 0.5f + kPi * 0.5f * float(r) / float(half);
        out.push_back({radius * std::cos(t), yBottom + radius * std::sin(t), {std::cos(t), std::sin(t)}});
    }
    // The equator appears twice. For a capsule the two rings bound the straight side; for a sphere
    // they coincide and the band between them has no area.
    for (int r = 0; r <= half; ++r) {  // equator to top pole
        const float t = kPi * 0.5f * float(r) / float(half);
        out.push_back({radius * std::cos(t), yTop + radius * std::sin(t), {std::cos(t), std::sin(t)}});
    }
    return out;
}

}  // namespace

MeshPtr Primitives::Box(glm::vec3 size) {
    // Only the unit cube is cached. Its callers share one mesh, so editing the result changes it
    // for each of them; other sizes get a new mesh per call.
    static MeshPtr unit;
    if (size == glm::vec3(1.0f) && unit) return unit;
    auto m = std::make_shared<Mesh>();
    m->submeshes.emplace_back();
    const glm::vec3 h = size * 0.5f;
    AddQuad(*m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
    AddQuad(*m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1});
    AddQuad(*m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
    AddQuad(*m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
    AddQuad(*m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
    AddQuad(*m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
    auto out = Finish(m, "Box");
    if (size == glm::vec3(1.0f)) unit = out;
    return out;
}

MeshPtr Primitives::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    m->submeshes.emplace_back();
    Lathe(*m, SphereProfile(radius, std::max(2, rings), 0.0f, 0.0f), std::max(3, segments));
    return Finish(m, "Sphere");
}

MeshPtr Primitives::Capsule(float radius, float height, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    m->submeshes.emplace_back();
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5, so the caps end at y
    // = 1 and -1. A height below twice the radius gives 0, which is a plain sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    Lathe(*m, SphereProfile(radius, std::max(2, rings), half, -half), std::max(3, segments));
    return Finish(m, "Capsule");
}

MeshPtr Primitives::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->submeshes.emplace_back();
    const float h = height * 0.5f;
    // Clamped before use so that the wall and both caps have the same number of segments and their
    // rims meet.
    segments = std::max(3, segments);
    Lathe(*m, {{radius, -h, {1, 0}}, {radius, h, {1, 0}}}, segments);
    Disc(*m, radius, h, true, segments);
    Disc(*m, radius, -h, false, segments);
    return Finish(m, "Cylinder");
}

MeshPtr Primitives::Cone(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->submeshes.emplace_back();
    const float h = height * 0.5f;
    segments = std::max(3, segments);
    // The side rises along (-radius, height), and (height, radius) is perpendicular to it. Radius
    // 0.5 and height 1 give about (0.89, 0.45). The tip repeats this normal once per column, so
    // shading stays smooth around it.
    const glm::vec2 n = glm::normalize(glm::vec2(height, radius));
    Lathe(*m, {{radius, -h, n}, {0.0f, h, n}}, segments);
    Disc(*m, radius, -h, false, segments);
    return Finish(m, "Cone");
}

MeshPtr Primitives::RoundedBox(glm::vec3 size, float radius, int cornerSegments) {
    // A cube whose faces are grids with extra lines near the edges; each grid
    // point is pulled onto the box shrunk by `radius` and pushed out again along
    // its own direction, which rounds edges and corners.
    radius = std::clamp(radius, 0.0f, std::min({size.x, size.y, size.z}) * 0.5f);
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 inner = half - glm::vec3(radius);
    const int c = std::max(1, cornerSegments);
    // Grid lines crowd into the two rounded strips and leave one wide cell between them. With h
    // 0.5, radius 0.15 and 4 corner segments they run -0.5, -0.4625 up to -0.35, then 0.35 up to
    // 0.5: ten lines, so 100 vertices per face.
    auto coords = [&](float h) {
        std::vector<float> out;
        for (int k = 0; k <= c; ++k) out.push_back(-h + radius * float(k) / float(c));
        for (int k = 0; k <= c; ++k) out.push_back(h - radius * (1.0f - float(k) / float(c)));
        return out;
    };
    auto m = std::make_shared<Mesh>();
    m->submeshes.emplace_back();
    struct Face {
        glm::vec3 n, u, v;
    };
    // For each face u cross v equals n, which makes the shared index order below face outwards on
    // all six.
    const Face faces[6] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                           {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    for (const Face& f : faces) {
        // The axes hold a single 1 or -1, so the dot product with the absolute value picks out the
        // half size along that axis.
        const float hn = glm::dot(glm::abs(f.n), half);
        const auto cu = coords(glm::dot(glm::abs(f.u), half));
        const auto cv = coords(glm::dot(glm::abs(f.v), half));
        const uint32_t base = uint32_t(m->vertices.size());
        for (size_t j = 0; j < cv.size(); ++j) {
            for (size_t i = 0; i < cu.size(); ++i) {
                const glm::vec3 p = f.n * hn + f.u * cu[i] + f.v * cv[j];
                // For a unit box with radius 0.15, the corner (0.5, 0.5, 0.5) clamps to 0.35 on
                // each axis; pushed out 0.15 along the diagonal it lands near 0.437.
                const glm::vec3 clamped = glm::clamp(p, -inner, inner);
                const glm::vec3 d = p - clamped;
                const float len = glm::length(d);
                // With radius 0 the point already lies on the inner box and has no direction of
                // its own, so the face normal is used.
                const glm::vec3 n = len > 1e-6f ? d / len : f.n;
                m->vertices.push_back(
                    {clamped + n * radius, n, {float(i) / float(cu.size() - 1), float(j) / float(cv.size() - 1)}});
            }
        }
        const uint32_t cols = uint32_t(cu.size());
        auto& idx = m->submeshes[0];
        for (uint32_t j = 0; j + 1 < uint32_t(cv.size()); ++j)
            for (uint32_t i = 0; i + 1 < cols; ++i) {
                const uint32_t a = base + j * cols + i, b = a + 1, d2 = a + cols, e = d2 + 1;
                idx.insert(idx.end(), {a, b, e, a, e, d2});
            }
    }
    return Finish(m, "RoundedBox");
}

MeshPtr Primitives::Quad(glm::vec2 size) {
    auto m = std::make_shared<Mesh>();
    m->submeshes.emplace_back();
    const glm::vec2 h = size * 0.5f;
    // The second size component runs along z, and v grows towards -z.
    AddQuad(*m, {-h.x, 0, h.y}, {h.x, 0, h.y}, {h.x, 0, -h.y}, {-h.x, 0, -h.y}, {0, 1, 0});
    return Finish(m, "Quad");
}

}  // namespace engine

/*
 * Keeps a mesh's cached bounds and version in step with its vertex list. Code that edits the lists
 * directly must call MarkChanged afterwards, while Append does so itself.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::MarkChanged() {
    if (vertices.empty()) {
        _bounds = {};
    } else {
        // Starting from a real vertex, not zero, keeps the origin out of the bounds of a mesh that
        // lies away from it.
        _bounds.min = _bounds.max = vertices.front().position;
        for (const Vertex& v : vertices) {
            _bounds.min = glm::min(_bounds.min, v.position);
            _bounds.max = glm::max(_bounds.max, v.position);
        }
    }
    ++_version;
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, int submesh) {
    if (submesh < 0) submesh = 0;
    if (int(submeshes.size()) <= submesh) submeshes.resize(size_t(submesh) + 1);
    const uint32_t base = uint32_t(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale; it
    // needs a transform that can be inverted.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const Vertex& v : other.vertices) {
        Vertex out = v;
        out.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        out.normal = glm::normalize(normalMatrix * v.normal);
        vertices.push_back(out);
    }
    // Triangles from all of the other mesh's submeshes land in this one list, shifted by base:
    // with 24 vertices already here, index 3 becomes 27.
    auto& dst = submeshes[size_t(submesh)];
    for (const auto& list : other.submeshes)
        for (uint32_t i : list) dst.push_back(base + i);
    MarkChanged();
}

}  // namespace engine

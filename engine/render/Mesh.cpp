/*
 * Keeps a mesh's bounds and triangle counts right whether or not its vertex and index lists stay
 * in memory. Code that edits the lists calls MarkChanged afterwards, which refreshes the bounds,
 * drops the lists when draw data is not kept, and raises the version. Append does this itself.
 * Once dropped, the mesh lives on as a merged box and index counts per submesh.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/render/GpuDevice.h"

namespace engine {
namespace {

// Starts from the first vertex, not from zero, so a mesh away from the origin does not stretch to
// include it.
MeshBounds BoundsOf(const std::vector<Vertex>& vertices) {
    MeshBounds b;
    if (vertices.empty()) return b;
    b.min = b.max = vertices.front().position;
    for (const Vertex& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

}  // namespace

// Adds dropped and present indices: 36 dropped and 6 present make 14 triangles.
size_t Mesh::triangleCount(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) return 0;
    size_t indices = submeshes[size_t(submesh)].size();
    if (size_t(submesh) < _droppedIndices.size()) indices += _droppedIndices[size_t(submesh)];
    return indices / 3;
}

// The first box is taken whole; merging it with the default one would distort the bounds.
void Mesh::Grow(const MeshBounds& b) {
    _bounds.min = _hasBounds ? glm::min(_bounds.min, b.min) : b.min;
    _bounds.max = _hasBounds ? glm::max(_bounds.max, b.max) : b.max;
    _hasBounds = true;
}

// Bounds are taken before the vertices go. Swapping with an empty vector frees the memory, which
// clear() would not. A repeated call adds nothing, as the lists are then empty.
void Mesh::DropGeometry() {
    if (!vertices.empty()) Grow(BoundsOf(vertices));
    if (_droppedIndices.size() < submeshes.size()) _droppedIndices.resize(submeshes.size(), 0);
    for (size_t s = 0; s < submeshes.size(); ++s) {
        _droppedIndices[s] += submeshes[s].size();
        std::vector<uint32_t>().swap(submeshes[s]);
    }
    std::vector<Vertex>().swap(vertices);
    _dropped = true;
}

void Mesh::MarkChanged() {
    if (_dropped) {
        if (!vertices.empty()) Grow(BoundsOf(vertices));
        if (!_hasBounds) _bounds = {};
    } else {
        _bounds = BoundsOf(vertices);
    }
    if (!DrawDataKept()) DropGeometry();
    ++_version;
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, int submesh) {
    if (submesh < 0) submesh = 0;
    if (int(submeshes.size()) <= submesh) submeshes.resize(size_t(submesh) + 1);
    if (other._dropped) {
        DropGeometry();
        if (other._hasBounds) {
            const MeshBounds& b = other._bounds;
            // All eight corners are needed because a rotation can make any of them the extreme;
            // the resulting box may be looser than the real vertices.
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                       (i & 4) ? b.max.z : b.min.z);
                const glm::vec3 p = glm::vec3(transform * glm::vec4(corner, 1.0f));
                Grow({p, p});
            }
        }
        size_t triangles = 0;
        for (int s = 0; s < other.subMeshCount(); ++s) triangles += other.triangleCount(s);
        _droppedIndices.resize(submeshes.size(), 0);
        _droppedIndices[size_t(submesh)] += triangles * 3;
        MarkChanged();
        return;
    }
    // Read before any vertex is added: with 24 vertices here, the other mesh's index 0 becomes 24.
    const uint32_t base = uint32_t(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling; the transform must
    // be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const Vertex& v : other.vertices) {
        Vertex out = v;
        out.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        out.normal = glm::normalize(normalMatrix * v.normal);
        vertices.push_back(out);
    }
    auto& dst = submeshes[size_t(submesh)];
    for (const auto& list : other.submeshes)
        for (uint32_t i : list) dst.push_back(base + i);
    MarkChanged();
}

}  // namespace engine

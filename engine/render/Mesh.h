#pragma once
// Triangle geometry shared by any number of renderers: one vertex list and one
// index list per submesh; submesh i is drawn with the renderer's material i.
// Owned through shared_ptr; the GL backend uploads it on first draw and again
// whenever `version` changes. Where draw data is not kept (DrawDataKept), the
// lists are emptied at every MarkChanged: the mesh keeps its bounds, its
// submesh count and the triangles each would draw.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

struct MeshBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

class Mesh {
public:
    Mesh() : uid(NextUid()) {}
    std::string name;
    const uint64_t uid;  // identifies the mesh to GPU caches
    std::vector<Vertex> vertices;
    std::vector<std::vector<uint32_t>> submeshes;  // triangle lists

    int subMeshCount() const { return int(submeshes.size()); }
    size_t triangleCount(int submesh) const;
    // Recomputes bounds and bumps the version after editing the lists (once
    // emptied, the lists hold what was added since: the bounds grow by it).
    void MarkChanged();
    const MeshBounds& bounds() const { return _bounds; }
    uint64_t version() const { return _version; }
    // Appends another mesh's triangles (transformed) as submesh `submesh`; of
    // a mesh whose lists were emptied, its transformed bounds and triangle count.
    void Append(const Mesh& other, const glm::mat4& transform, int submesh = 0);
    // True once the lists were emptied for want of anything that draws them.
    bool geometryDropped() const { return _dropped; }

private:
    static uint64_t NextUid() {
        static uint64_t next = 1;
        return next++;
    }
    void DropGeometry();
    void Grow(const MeshBounds& b);
    MeshBounds _bounds;
    uint64_t _version = 1;
    bool _dropped = false;
    bool _hasBounds = false;              // of what was dropped
    std::vector<size_t> _droppedIndices;  // per submesh
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine

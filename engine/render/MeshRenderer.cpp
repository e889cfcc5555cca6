/*
 * Chooses which mesh stands in for a renderer at a given size on screen, and measures the full
 * mesh in world space.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"

namespace engine {

void MeshRenderer::Awake() { World::Current().Service<RenderService>(); }

// The last match wins, so lods must run from large to small screenSize: with 0.2 and 0.05, a share
// of 0.1 picks the first, 0.03 the second and 0.3 the full mesh.
const Mesh* MeshRenderer::MeshForScreenSize(float share) const {
    const Mesh* chosen = mesh.get();
    for (const Lod& lod : lods)
        if (lod.mesh && share < lod.screenSize) chosen = lod.mesh.get();
    return chosen;
}

MeshBounds MeshRenderer::worldBounds() const {
    MeshBounds out;
    if (!mesh) {
        out.min = out.max = transform()->position();
        return out;
    }
    const MeshBounds& b = mesh->bounds();
    const glm::mat4& m = transform()->localToWorldMatrix();
    bool first = true;
    // Rotation can make any corner the outermost, so all eight are transformed. The bits of i pick
    // the corner: 5 takes max x, min y and max z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
        const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
        if (first) {
            out.min = out.max = w;
            first = false;
        }
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
    }
    return out;
}

}  // namespace engine

#pragma once
// Draws a mesh with the object's world matrix; submesh i uses material slot i
// (the last material repeats when there are fewer slots than submeshes).
// Created by model builders; renderers that share mesh, materials and no
// texture overrides are drawn together as one instanced batch. Optional
// simpler meshes (`lods`, same submesh layout) stand in when it looks small.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshPtr mesh;
    // A simpler mesh drawn while the mesh's bounding sphere covers less than
    // `screenSize` of the screen's height (diameter / visible height).
    struct Lod {
        MeshPtr mesh;
        float screenSize = 0.0f;
    };
    std::vector<Lod> lods;  // by decreasing screenSize
    // The mesh to draw at a given screen share (the last lod it is below).
    const Mesh* MeshForScreenSize(float share) const;
    // World-space bounds of the mesh (for culling and previews).
    MeshBounds worldBounds() const;

protected:
    void Awake() override;
};

}  // namespace engine

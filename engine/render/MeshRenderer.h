#pragma once
// Draws a mesh with the object's world matrix; submesh i uses material slot i
// (the last material repeats when there are fewer slots than submeshes).
// Created by model builders; renderers that share mesh, materials and no
// texture overrides are drawn together as one instanced batch.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshPtr mesh;
    // World-space bounds of the mesh (for culling and previews).
    MeshBounds worldBounds() const;

protected:
    void Awake() override;
};

}  // namespace engine

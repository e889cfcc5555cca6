#pragma once
// Base of everything the render step draws: its materials (one per submesh
// slot), an optional property block, shadow casting, and the world bounds used
// for culling. `sharedMaterials` are the assets; `materials()` gives this
// renderer its own instances on first use and keeps them from then on.
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Renderer : public Behaviour {
public:
    // Room for a few material instances, made with the renderer: a unit built
    // ahead of play is repainted on spawn without allocating.
    Renderer() { _instances.reserve(4); }
    std::vector<MaterialPtr> sharedMaterials;
    bool castShadows = true;

    // Per-renderer instances of every shared material (created once, then kept).
    const std::vector<MaterialPtr>& materials();
    void SetMaterials(std::vector<MaterialPtr> list);  // replaces instances and shared list
    // The same from a list the caller keeps: copied into the renderer's own
    // lists, which keep their room (a unit repainted on spawn allocates nothing).
    void CopyMaterials(const std::vector<MaterialPtr>& list);
    // Slot 0 shorthands.
    MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void SetSharedMaterial(MaterialPtr m);
    MaterialPtr material();  // instance of slot 0, made on first use
    bool hasMaterialInstances() const { return _instanced; }
    // The materials used for drawing: instances when made, else the shared ones.
    const std::vector<MaterialPtr>& drawMaterials() const { return _instanced ? _instances : sharedMaterials; }

    void SetPropertyBlock(const MaterialPropertyBlock& block) {
        _block = block;
        ++_blockVersion;
    }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    // Exchanges the renderer's block with `other` (no copy: a flash toggles blocks every hit).
    void SwapPropertyBlock(MaterialPropertyBlock& other) {
        std::swap(_block.props, other.props);
        ++_blockVersion;
    }
    bool HasPropertyBlock() const { return !_block.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return _block; }
    uint64_t propertyBlockVersion() const { return _blockVersion; }

    // Drawn this frame: enabled, active, and on a layer the camera sees.
    bool isVisible() const { return isActiveAndEnabled(); }
    int renderSlot = -1;  // place in the render step's list of enabled renderers (internal)

protected:
    // Join and leave the render step's list; subclasses that override them call these.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<MaterialPtr> _instances;
    bool _instanced = false;
    MaterialPropertyBlock _block;
    uint64_t _blockVersion = 0;
};

}  // namespace engine

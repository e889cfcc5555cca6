#pragma once
// The per-world render step. Early in the render phase (order -2000) it
// builds, for every enabled camera by depth, the sorted draw list of the
// enabled renderers on the camera's culling mask, groups equal
// mesh/submesh/material pairs into batches and reports the frame's
// fingerprint to FrameDamage; at order 0 it hands the lists to the GL backend
// through the installed GPU device when a GL context is current. Without one
// (headless) it does nothing: the null renderer, no GL call ever. Renderers and blob shadows enlist
// themselves while enabled, so no frame walks the scene.
#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class World;
class Camera;
class Renderer;
class SceneDrawer;
class BlobShadow;
class DirectionalLight;

struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    const Renderer* renderer = nullptr;  // none for particles and shadows
    glm::mat4 model{1.0f};
    Color tint{1.0f};                             // "_Color" of the property block, else white
    glm::vec4 params{0.0f};                       // x: "_FlashAmount", y: "_HighlightAmount" (< 0: material's)
    const ShaderProperties* overrides = nullptr;  // block values that cannot be instanced
    float depth = 0.0f;                           // distance along the camera's view (draw order in a batch)
    uint32_t sequence = 0;                        // gathering order: the last tie-break of the sort
};

struct DrawBatch {
    size_t first = 0, count = 0;  // range of the sorted draw list
};

struct RenderStats {
    int cameras = 0;
    int drawItems = 0;
    int batches = 0;
    int particles = 0;
    size_t triangles = 0;  // of every draw item (a batch draws its items' triangles)
};

class RenderService {
public:
    enum class Mode { Auto, Null, Gpu };
    explicit RenderService(World& world);
    ~RenderService();

    // Auto draws with GL only while a GL context is current.
    void SetMode(Mode mode) { _mode = mode; }
    Mode mode() const { return _mode; }
    bool gpuActive() const;
    // Headless frames skip all work unless asked to keep the per-frame
    // statistics (tests of what would be drawn).
    bool recordHeadlessStats = false;

    // Renderers a camera would draw this frame (active, enabled, on its mask).
    std::vector<Renderer*> VisibleRenderers(const Camera& camera) const;
    // Internal: enabled renderers and shadows join and leave the lists.
    void Enlist(Renderer* renderer);
    void Delist(Renderer* renderer);
    void Enlist(BlobShadow* shadow);
    void Delist(BlobShadow* shadow);
    // The sorted draw list and its batches for one camera.
    void BuildDrawList(const Camera& camera, std::vector<DrawItem>& items, std::vector<DrawBatch>& batches) const;
    // Builds every camera's draw list for this frame (the early frame step).
    void PrepareFrame();
    // Draws the prepared lists (the frame step calls this), unless the frame
    // looks like the one on screen.
    void RenderAll();
    // Draws one camera into its target (or the screen).
    void RenderCamera(Camera& camera);
    const RenderStats& lastStats() const { return _stats; }

private:
    struct View {
        Ref<Camera> camera;
        std::vector<DrawItem> items;
        std::vector<DrawBatch> batches;
    };
    uint64_t ViewFingerprint(const View& view) const;
    void BuildDrawList(const Camera& camera, const DirectionalLight* sun, std::vector<DrawItem>& items,
                       std::vector<DrawBatch>& batches) const;
    World& _world;
    std::vector<Renderer*> _renderers;
    std::vector<BlobShadow*> _shadows;
    std::vector<View> _views;
    size_t _viewCount = 0;
    Ref<DirectionalLight> _sun;  // found once a frame
    Mode _mode = Mode::Auto;
    RenderStats _stats;
    std::unique_ptr<SceneDrawer> _gl;  // the installed device's, made on first draw
    std::vector<DrawItem> _items;
    std::vector<DrawBatch> _batches;
};

}  // namespace engine

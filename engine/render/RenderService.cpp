/*
 * Gathers the enabled renderers and blob shadows into one sorted, batched draw list per camera and
 * passes the lists to the installed device's drawer. Each frame has two steps that share the view
 * list, the sun and the statistics: PrepareFrame fills them and reports a fingerprint, then
 * RenderAll asks FrameDamage whether to redraw and reads what was prepared. Draw items hold plain
 * pointers to meshes, materials and property blocks owned elsewhere, so a list must not outlive
 * them. RenderCamera is a separate path with lists of its own that leaves the prepared views
 * alone.
 */
#include "engine/render/RenderService.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/GpuDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// A layer outside 0 to 31 is seen by no camera. The range test must come before the shift, which
// is undefined for 32 and above. Layer 5 tests bit value 32.
bool OnMask(const Camera& camera, const GameObject* go) {
    const int layer = go->layer();
    return layer >= 0 && layer < 32 && (camera.cullingMask & (1u << uint32_t(layer))) != 0;
}

// Values the instanced path carries per draw; anything else in a block gives
// the renderer a batch of its own.
const std::string kColor = "_Color", kFlash = "_FlashAmount", kHighlight = "_HighlightAmount",
                  kHighlightActive = "HIGHLIGHT_ACTIVE";

bool Instanceable(const std::string& name) { return name == kColor || name == kFlash || name == kHighlight; }

// The slot doubles as the membership mark: -1 means not listed, so enlisting twice adds nothing.
template <class T> void EnlistIn(std::vector<T*>& list, T* item) {
    if (item->renderSlot >= 0) return;
    item->renderSlot = int(list.size());
    list.push_back(item);
}

// Removes without searching or shifting: the last entry moves into the gap. Taking A out of A, B,
// C leaves C, B, so the list keeps no order. An item that is not at its recorded slot is left as
// it is.
template <class T> void DelistFrom(std::vector<T*>& list, T* item) {
    const int slot = item->renderSlot;
    if (slot < 0 || size_t(slot) >= list.size() || list[size_t(slot)] != item) return;
    list[size_t(slot)] = list.back();
    list[size_t(slot)]->renderSlot = slot;
    list.pop_back();
    // Must come last: when the item is itself the last entry, the lines above have just written
    // its slot back.
    item->renderSlot = -1;
}

void AddProperties(Fingerprint& f, const ShaderProperties& props) {
    for (const auto& [n, v] : props.floats) f.Value(v);
    for (const auto& [n, v] : props.ints) f.Value(v);
    for (const auto& [n, v] : props.colors) f.Value(v);
    for (const auto& [n, v] : props.textures) f.Value(v.get());
    // The counts are weighted so that a different spread over the four maps shows: two floats give
    // 2, one float and one int give 8.
    f.Value(props.floats.size() + props.ints.size() * 7 + props.colors.size() * 49 + props.textures.size() * 343);
}

// One quad built on first use and shared by particles and shadows. It is one unit wide, so scaling
// by a particle's size gives that width directly.
const Mesh& ParticleQuad() {
    static MeshPtr quad = [] {
        auto m = std::make_shared<Mesh>();
        m->submeshes.emplace_back();
        const glm::vec3 n(0, 0, -1);
        m->vertices = {{{-0.5f, -0.5f, 0}, n, {0, 0}},
                       {{0.5f, -0.5f, 0}, n, {1, 0}},
                       {{0.5f, 0.5f, 0}, n, {1, 1}},
                       {{-0.5f, 0.5f, 0}, n, {0, 1}}};
        m->submeshes[0] = {0, 1, 2, 0, 2, 3};
        m->name = "ParticleQuad";
        m->MarkChanged();
        return m;
    }();
    return *quad;
}

// The one shared instance also serves as a mark: the statistics tell shadows from particles by its
// address. Queue 2500 is where the sort switches to far-to-near order.
const Material& BlobMaterial() {
    static MaterialPtr m = [] {
        auto mat = std::make_shared<Material>(Shader::Find("Shadow/Blob"), "BlobShadow");
        mat->renderQueue = 2500;
        return mat;
    }();
    return *m;
}

}  // namespace

RenderService::RenderService(World& world) : _world(world) {
    world.Service<FrameDamage>();
    _shadows.reserve(256);  // a busy round's units: enlisting a spawned one allocates nothing
    world.AddFrameStep(FramePhase::Render, -2000, [this] { PrepareFrame(); });
    world.AddFrameStep(FramePhase::Render, 0, [this] { RenderAll(); });
}

void RenderService::Enlist(Renderer* renderer) { EnlistIn(_renderers, renderer); }
void RenderService::Delist(Renderer* renderer) { DelistFrom(_renderers, renderer); }
void RenderService::Enlist(BlobShadow* shadow) { EnlistIn(_shadows, shadow); }
void RenderService::Delist(BlobShadow* shadow) { DelistFrom(_shadows, shadow); }

// Defined here because destroying the unique_ptr needs the full SceneDrawer type, which the header
// only forward-declares.
RenderService::~RenderService() = default;

// Gpu mode asks only for an installed device, Auto for a current context. Nothing is cached, so
// the answer can change between the two frame steps.
bool RenderService::gpuActive() const {
    switch (_mode) {
        case Mode::Null: return false;
        case Mode::Gpu: return InstalledGpuDevice() != nullptr;
        case Mode::Auto: return CurrentGpuContext() != nullptr;
    }
    return false;
}

// Looks only at state and mask: a renderer without a mesh or materials is listed here though it
// yields no draw item.
std::vector<Renderer*> RenderService::VisibleRenderers(const Camera& camera) const {
    std::vector<Renderer*> out;
    for (Renderer* r : _renderers)
        if (r->isActiveAndEnabled() && OnMask(camera, r->gameObject())) out.push_back(r);
    return out;
}

void RenderService::BuildDrawList(const Camera& camera, std::vector<DrawItem>& items,
                                  std::vector<DrawBatch>& batches) const {
    BuildDrawList(camera, _world.FindFirstObjectOfType<DirectionalLight>(), items, batches);
}

// Works in three passes: gather items, sort them, then cut the sorted list into batches. Batches
// are index ranges, so the items must not be reordered afterwards. Both vectors are cleared but
// keep their room for the next frame.
void RenderService::BuildDrawList(const Camera& camera, const DirectionalLight* sun, std::vector<DrawItem>& items,
                                  std::vector<DrawBatch>& batches) const {
    items.clear();
    batches.clear();
    const glm::quat camRot = camera.transform()->rotation();
    const glm::vec3 sunDir = sun ? sun->direction() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
    const float ground = sun ? sun->shadowGroundHeight : 0.0f;
    const glm::vec3 eye = camera.transform()->position();
    const glm::vec3 forward = camRot * glm::vec3(0, 0, 1);
    // The visible height grows linearly with distance: a 60 degree field of view gives about 1.155
    // here, hence 11.55 at distance 10.
    const float viewHeight = 2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f);  // at distance 1

    for (Renderer* r : _renderers) {
        if (!r->isActiveAndEnabled() || !OnMask(camera, r->gameObject())) continue;
        const auto& mats = r->drawMaterials();
        if (mats.empty()) continue;
        DrawItem base;
        base.renderer = r;
        const ShaderProperties& block = r->propertyBlock().props;
        if (auto c = block.FindColor(kColor)) base.tint = *c;
        base.params.x = block.FindFloat(kFlash).value_or(0.0f);
        base.params.y = block.FindFloat(kHighlight).value_or(-1.0f);
        // A block holding just "_Color" stays instanced through the tint. Any texture or other
        // name sets the overrides pointer, which keeps the item out of shared batches.
        bool ownBatch = !block.textures.empty();
        for (const auto& [n, v] : block.floats) ownBatch |= !Instanceable(n);
        for (const auto& [n, v] : block.ints) ownBatch |= !Instanceable(n);
        for (const auto& [n, v] : block.colors) ownBatch |= !Instanceable(n);
        if (ownBatch) base.overrides = &block;

        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            if (!mr->mesh) continue;
            base.model = mr->transform()->localToWorldMatrix();
            base.mesh = mr->mesh.get();
            if (!mr->lods.empty()) {
                // Share of the screen height that the bounding sphere covers.
                const auto& b = mr->mesh->bounds();
                // The matrix columns' lengths are the axis scales. Taking the largest keeps the
                // sphere around the mesh under uneven scaling.
                const float scale =
                    std::max({glm::length(glm::vec3(base.model[0])), glm::length(glm::vec3(base.model[1])),
                              glm::length(glm::vec3(base.model[2]))});
                const glm::vec3 centre = glm::vec3(base.model * glm::vec4(b.center(), 1.0f));
                // Clamped to the near plane, so a mesh beside or behind the camera cannot make the
                // divisor below zero or negative.
                const float distance = std::max(glm::dot(centre - eye, forward), camera.nearClipPlane);
                // The box diagonal is the sphere's diameter. A unit cube (1.732) scaled by 2 at
                // distance 10 with view height 1.155 covers about 0.30 of the screen.
                base.mesh = mr->MeshForScreenSize(glm::length(b.size()) * scale / (distance * viewHeight));
            }
            for (int s = 0; s < base.mesh->subMeshCount(); ++s) {
                // With two materials, submesh 2 takes slot min(2, 1) = 1. An empty slot skips just
                // the submeshes that use it.
                const Material* m = mats[size_t(std::min(s, int(mats.size()) - 1))].get();
                if (!m) continue;
                DrawItem item = base;
                item.submesh = s;
                item.material = m;
                items.push_back(item);
            }
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
            base.mesh = &ParticleQuad();
            base.material = mats[0].get();
            if (!base.material) continue;
            // Dropped so that particles of one material can share a batch.
            base.overrides = nullptr;
            for (const auto& p : ps->particles()) {
                DrawItem item = base;
                item.renderer = nullptr;
                // Applied right to left: scale, spin, turn to the camera, move. The spin must
                // precede the camera turn to stay around the view axis.
                item.model = glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(camRot) *
                             glm::rotate(glm::mat4(1.0f), glm::radians(p.rotation), glm::vec3(0, 0, 1)) *
                             glm::scale(glm::mat4(1.0f), glm::vec3(p.size));
                item.tint = p.color;
                items.push_back(item);
            }
        }
    }
    for (BlobShadow* s : _shadows) {
        if (!s->isActiveAndEnabled() || !OnMask(camera, s->gameObject())) continue;
        glm::vec3 p = s->transform()->position();
        const float height = std::max(0.0f, p.y - ground);
        // Follows the light down to the ground: direction (0.6, -0.8, 0) from height 2 lands 1.5
        // along x, of which 35 percent, 0.525, is used. For a nearly level or rising light the
        // division would throw the shadow far off or fail, so it stays beneath the object.
        const glm::vec3 along = sunDir.y < -0.05f ? sunDir * (height / -sunDir.y) : glm::vec3(0.0f);
        // Lifted slightly so that the shadow does not lie in the same plane as the ground.
        p = glm::vec3(p.x + along.x * 0.35f, ground + 0.01f, p.z + along.z * 0.35f);
        DrawItem item;
        item.mesh = &ParticleQuad();
        item.material = &BlobMaterial();
        // A quarter turn about x takes the quad's normal from -z to +y, laying it flat. Its unit
        // width is scaled to the diameter.
        item.model = glm::translate(glm::mat4(1.0f), p) *
                     glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)) *
                     glm::scale(glm::mat4(1.0f), glm::vec3(s->radius * 2.0f));
        item.tint = Color(1, 1, 1, s->opacity);
        items.push_back(item);
    }
    // Opaque first, then by material, mesh and submesh so equal draws sit together;
    // inside a batch opaque draws go near to far (hidden pixels are not shaded),
    // blended ones far to near.
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].depth = glm::dot(glm::vec3(items[i].model[3]) - eye, forward);
        items[i].sequence = uint32_t(i);
    }
    // A total order (gathering order breaks ties), so an unstable sort is
    // stable here and needs no scratch buffer.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        // Addresses serve only to bring equal draws together; the order between different
        // materials of one queue has no meaning.
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.submesh != b.submesh) return a.submesh < b.submesh;
        if (a.overrides != b.overrides) return a.overrides < b.overrides;
        // Reached only when everything that defines a batch is equal, so for blended draws
        // far-to-near order holds within a batch, not across materials.
        if (a.depth != b.depth) return a.material->renderQueue >= 2500 ? a.depth > b.depth : a.depth < b.depth;
        return a.sequence < b.sequence;
    });
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        // Comparing with the batch's first item is enough, since every member matched it. Items
        // with overrides neither join nor are joined. Materials M, M, N on one mesh give the
        // ranges {0, 2} and {2, 1}.
        const bool join = !batches.empty() && !it.overrides && [&] {
            const DrawItem& prev = items[batches.back().first];
            return !prev.overrides && prev.material == it.material && prev.mesh == it.mesh &&
                   prev.submesh == it.submesh;
        }();
        if (join) ++batches.back().count;
        else batches.push_back({i, 1});
    }
}

// Statistics and view count are reset before the early return, so a skipped frame reports zeros
// and leaves nothing to draw.
void RenderService::PrepareFrame() {
    _stats = {};
    _viewCount = 0;
    if (!recordHeadlessStats && !gpuActive()) return;  // the null renderer: nothing to do
    for (Camera* c : Camera::allEnabled()) {
        if (!c->isActiveAndEnabled()) continue;
        // Views are never removed: those past the count stay, and their vectors' room is reused
        // when more cameras are enabled.
        if (_views.size() <= _viewCount) _views.emplace_back();
        if (_views[_viewCount].camera.Get() != c) _views[_viewCount].camera = c;
        ++_viewCount;
        // A camera's target exists before the UI lists this frame's images, so
        // an image of it shows from the frame the camera first draws.
        if (RenderTexture* target = c->targetTexture.get(); target && gpuActive()) target->EnsureCreated();
    }
    // Cameras drawing into textures go first so the screen can show their results.
    auto before = [](const View& a, const View& b) {
        const bool ta = a.camera->targetTexture != nullptr, tb = b.camera->targetTexture != nullptr;
        if (ta != tb) return ta;
        return a.camera->depth < b.camera->depth;
    };
    for (size_t i = 1; i < _viewCount; ++i)  // insertion sort: stable, few cameras, no scratch buffer
        for (size_t j = i; j > 0 && before(_views[j], _views[j - 1]); --j) std::swap(_views[j], _views[j - 1]);
    // Gathers what decides the picture: screen size, shader globals, light and each view in
    // drawing order. An equal value means the frame looks like an earlier one.
    Fingerprint frame;
    frame.Value(_world.screenWidth());
    frame.Value(_world.screenHeight());
    AddProperties(frame, Shader::globals());
    _sun = _world.FindFirstObjectOfType<DirectionalLight>();
    if (const DirectionalLight* sun = _sun.Get()) {
        frame.Value(sun->direction());
        frame.Value(sun->color * sun->intensity);
        frame.Value(sun->ambient);
        frame.Value(sun->fill);
    }
    for (size_t v = 0; v < _viewCount; ++v) {
        View& view = _views[v];
        BuildDrawList(*view.camera, _sun.Get(), view.items, view.batches);
        ++_stats.cameras;
        _stats.drawItems += int(view.items.size());
        _stats.batches += int(view.batches.size());
        for (const DrawItem& it : view.items) {
            // Shadows also have no renderer, so the material's address tells them apart.
            if (!it.renderer && it.material != &BlobMaterial()) ++_stats.particles;
            _stats.triangles += it.mesh->triangleCount(it.submesh);
        }
        frame.Value(ViewFingerprint(view));
    }
    // Must happen before RenderAll, which acts on the answer FrameDamage gives.
    _world.Service<FrameDamage>().Report(DamageSource::Scene, frame.value());
}

// Meshes and materials enter by address and version, so an edit in place changes the result only
// once its version is bumped.
uint64_t RenderService::ViewFingerprint(const View& view) const {
    const Camera& camera = *view.camera;
    Fingerprint f;
    f.Value(camera.viewProjectionMatrix());
    f.Value(camera.transform()->position());
    f.Value(camera.clearFlags);
    f.Value(camera.backgroundColor);
    f.Value(camera.targetTexture.get());
    bool timed = false;
    for (const DrawItem& it : view.items) {
        f.Value(it.mesh);
        f.Value(it.mesh->version());
        f.Value(it.submesh);
        f.Value(it.material);
        f.Value(it.material->version());
        f.Value(it.model);
        f.Value(it.tint);
        f.Value(it.params);
        if (it.overrides) AddProperties(f, *it.overrides);
        // The highlight pulses with the shader's clock.
        timed |= it.material->IsKeywordEnabled(kHighlightActive);
    }
    // Time is mixed in only when some item is highlighted; otherwise a still scene would never
    // give the same value twice.
    if (timed) f.Value(_world.time());
    return f.value();
}

// The activity test comes first because creating the drawer needs an installed device. The drawer
// is made once and kept.
void RenderService::RenderAll() {
    if (!gpuActive() || !_world.Service<FrameDamage>().redraw()) return;
    if (!_gl) _gl = InstalledGpuDevice()->MakeSceneDrawer();
    for (size_t v = 0; v < _viewCount; ++v) {
        View& view = _views[v];
        // A camera gone since the lists were built (an early render step) is skipped.
        Camera* camera = view.camera.Get();
        if (!camera || !camera->isActiveAndEnabled()) continue;
        _gl->DrawCamera(*camera, _sun.Get(), view.items, view.batches, _world);
    }
}

// Draws at once, without asking whether a redraw is due and without reporting a fingerprint. Its
// counts are added to the current frame's statistics, even when nothing reaches the GPU.
void RenderService::RenderCamera(Camera& camera) {
    BuildDrawList(camera, _items, _batches);
    ++_stats.cameras;
    _stats.drawItems += int(_items.size());
    _stats.batches += int(_batches.size());
    for (const DrawItem& it : _items) {
        if (!it.renderer && it.material != &BlobMaterial()) ++_stats.particles;
        _stats.triangles += it.mesh->triangleCount(it.submesh);
    }
    if (!gpuActive()) return;
    if (!_gl) _gl = InstalledGpuDevice()->MakeSceneDrawer();
    const DirectionalLight* sun = _world.FindFirstObjectOfType<DirectionalLight>();
    _gl->DrawCamera(camera, sun, _items, _batches, _world);
}

}  // namespace engine

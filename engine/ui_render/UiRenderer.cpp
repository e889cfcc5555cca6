/*
 * Builds one draw list per frame from the graphics the registry walks, fingerprints it for damage
 * tracking, and later in the same phase draws it if a redraw is due. The two steps share _list,
 * and _prepared tells the late one whether the early one filled it. Painted pictures travel
 * through the list as tagged ids and become GL names just before drawing. The drawer is tied to
 * one GL context and is replaced when another is current.
 */
#include "engine/ui_render/UiRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/GpuDevice.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRegistry.h"
#include "engine/ui_render/UiDrawer.h"

namespace engine {

UiRenderer::UiRenderer(World& world) : _world(world) {
    world.Service<FrameDamage>();
    world.AddFrameStep(FramePhase::Render, -1900, [this] { Prepare(); });
    world.AddFrameStep(FramePhase::Render, 100, [this] { Render(); });
}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Prepare() {
    _prepared = false;
    if (!ContextAvailable()) return;
    BuildDrawList(_list);
    _prepared = true;
    Fingerprint f;
    f.Value(_world.screenWidth());
    f.Value(_world.screenHeight());
    f.Bytes(_list.vertices().data(), _list.vertices().size() * sizeof(UiVertex));
    for (const UiDrawCmd& cmd : _list.commands()) {
        // Still the ids the graphics hold: PaintShown runs later, so painting a picture does not
        // change the fingerprint.
        f.Value(cmd.texture.texture);
        f.Value(cmd.texture.font);
        f.Value(cmd.clipped);
        // An unclipped command's rectangle is left out, so a stale one cannot pass for a change.
        if (cmd.clipped) f.Value(cmd.clip);
        f.Value(cmd.indexCount);
    }
    _world.Service<FrameDamage>().Report(DamageSource::Ui, f.value());
}

bool UiRenderer::ContextAvailable() { return CurrentGpuContext() != nullptr; }

void UiRenderer::BuildDrawList(UiDrawList& out) {
    out.Clear();
    _world.Service<UiRegistry>().Walk([&](const UiVisit& v) {
        out.SetClip(v.clipped, v.clip);
        v.graphic->Populate(out, v.screenRect, v.scale);
    });
}

UiDrawer* UiRenderer::Drawer() {
    void* context = CurrentGpuContext();
    if (!context) return nullptr;
    // A device that returned no drawer is asked again on the next call; one that was made but is
    // not ready stays until the context changes.
    if (_context != context || !_drawer) {
        // A new context: the objects of an old one are gone with it.
        _drawer.reset();
        // Zero makes PaintShown paint the picture again for the new context.
        for (Picture& picture : _pictures) picture.glTexture = 0;
        _drawer = InstalledGpuDevice()->MakeUiDrawer();
        _context = context;
    }
    return _drawer && _drawer->ready() ? _drawer.get() : nullptr;
}

unsigned UiRenderer::CreateTexture(const unsigned char* rgba, int w, int h) {
    if (!rgba || w <= 0 || h <= 0) return 0;
    UiDrawer* drawer = Drawer();
    return drawer ? drawer->CreateTexture(rgba, w, h) : 0;
}

unsigned UiRenderer::CreatePaintedTexture(int w, int h, Painter paint) {
    if (w <= 0 || h <= 0 || !paint) return 0;
    _pictures.push_back({w, h, std::move(paint)});
    // The index is the id, so the third picture is 0x80000002. Entries must never be removed or
    // reordered, as sprites keep these ids.
    return kPictureBit | unsigned(_pictures.size() - 1);
}

size_t UiRenderer::unpaintedTextures() const {
    return size_t(std::count_if(_pictures.begin(), _pictures.end(), [](const Picture& p) { return !p.glTexture; }));
}

void UiRenderer::PaintShown(UiDrawer& drawer, UiDrawList& list) {
    if (_pictures.empty()) return;
    for (UiDrawCmd& cmd : list.mutableCommands()) {
        const unsigned id = cmd.texture.texture;
        // Plain GL names pass through, including those put in by an earlier pass over the same
        // list.
        if (!(id & kPictureBit) || (id & ~kPictureBit) >= _pictures.size()) continue;
        Picture& picture = _pictures[id & ~kPictureBit];
        if (!picture.glTexture) {
            const std::vector<unsigned char> rgba = picture.paint();
            // Four bytes a pixel: a 64x32 picture must paint exactly 8192.
            if (rgba.size() == size_t(picture.width) * size_t(picture.height) * 4)
                picture.glTexture = drawer.CreateTexture(rgba.data(), picture.width, picture.height);
            else LogError("UI picture {}x{} painted {} bytes; left empty", picture.width, picture.height, rgba.size());
        }
        cmd.texture.texture = picture.glTexture;  // 0 (plain colour) if it could not be made
    }
}

void UiRenderer::Render() {
    _drawCalls = 0;
    UiDrawer* drawer = Drawer();
    if (!drawer) return;
    if (!_prepared) BuildDrawList(_list);  // drawn without the early step (a direct call)
    // Cleared before the early return below, so a frame that is not redrawn cannot leave its list
    // to pass for the next one's.
    _prepared = false;
    if (!_world.Service<FrameDamage>().redraw() || _list.commands().empty()) return;
    PaintShown(*drawer, _list);
    _drawCalls = drawer->Draw(_list, _world.screenWidth(), _world.screenHeight());
}

void UiRenderer::DrawOverlay(UiDrawList& list) {
    if (list.commands().empty()) return;
    if (UiDrawer* drawer = Drawer()) {
        PaintShown(*drawer, list);
        drawer->Draw(list, _world.screenWidth(), _world.screenHeight());
    }
}

}  // namespace engine

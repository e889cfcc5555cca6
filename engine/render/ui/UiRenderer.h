#pragma once
// Draws the UI of a world in its render phase: the frame's geometry is built
// early (order -1900, its fingerprint goes to FrameDamage) and drawn at order
// 100, above the 3-D scene and before the window's swap, as one batched pass
// of rounded quads, sprites, filled images and glyphs from font atlases, with
// scissor clipping, through the installed GPU device's UI drawer. It touches
// the GPU only when a context is current, so headless worlds never do.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace engine {

class World;
class UiDrawer;

class UiRenderer {
public:
    explicit UiRenderer(World& world);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // True while a GL context is current on this thread.
    static bool ContextAvailable();
    // Builds this frame's geometry from the canvases (CPU only).
    void BuildDrawList(UiDrawList& out);
    // Builds this frame's list and reports its fingerprint (the early step). No-op without GL.
    void Prepare();
    // Draws the prepared list (the render step calls this). No-op without GL.
    void Render();
    // Draws a list of the caller's over whatever is on screen now, with the
    // same shader and font atlases (the window's status line). No-op without GL.
    void DrawOverlay(const UiDrawList& list);
    // Makes an RGBA8 texture for sprites (needs a GL context); 0 when none.
    unsigned CreateTexture(const unsigned char* rgba, int width, int height);
    // A texture whose RGBA8 pixels (rows of `width`, bottom row first) `paint`
    // makes the first time a frame draws it, so a picture nobody shows costs
    // nothing at start. The name is valid at once (sprites hold it); 0 and
    // never painted without a GL context (headless).
    using Painter = std::function<std::vector<unsigned char>()>;
    unsigned CreatePaintedTexture(int width, int height, Painter paint);
    // Pictures made but not painted yet.
    size_t unpaintedTextures() const { return _unpainted.size(); }
    size_t lastDrawCalls() const { return _drawCalls; }

private:
    // The drawer of the current context, made on first need; none without GL.
    UiDrawer* Drawer();
    // Paints the textures the list draws that are not painted yet.
    void PaintShown(UiDrawer& drawer, const UiDrawList& list);
    struct Unpainted {
        int width = 0, height = 0;
        Painter paint;
    };
    World& _world;
    UiDrawList _list;
    bool _prepared = false;
    void* _context = nullptr;  // the GL context the drawer belongs to
    std::unique_ptr<UiDrawer> _drawer;
    std::unordered_map<unsigned, Unpainted> _unpainted;  // by texture name
    size_t _drawCalls = 0;
};

}  // namespace engine

#pragma once
// Draws the UI of a world in its render phase: the frame's geometry is built
// early (order -1900, its fingerprint goes to FrameDamage) and drawn at order
// 100, above the 3-D scene and before the window's swap, as one batched pass
// of rounded quads, sprites, filled images and glyphs from font atlases, with
// scissor clipping, through the installed GPU device's UI drawer. It touches
// the GPU only when a context is current, so headless worlds never do.
#include <functional>
#include <memory>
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
    // same shader and font atlases (the window's status line); its picture ids
    // become GL names. No-op without GL.
    void DrawOverlay(UiDrawList& list);
    // Makes an RGBA8 texture for sprites (needs a GL context); 0 when none.
    unsigned CreateTexture(const unsigned char* rgba, int width, int height);
    // A picture whose RGBA8 pixels (rows of `width`, bottom row first) `paint`
    // makes the first time a frame draws it, so a picture nobody shows costs
    // nothing at start. Its id is valid at once (sprites hold it) and needs no
    // GL context: a world may be built before its window, or on another
    // thread. Headless it is never painted. Painted again in a new context.
    // Ids with kPictureBit set are these pictures; others are GL names.
    using Painter = std::function<std::vector<unsigned char>()>;
    static constexpr unsigned kPictureBit = 0x80000000u;
    unsigned CreatePaintedTexture(int width, int height, Painter paint);
    // Pictures made but not painted in the current context yet.
    size_t unpaintedTextures() const;
    size_t lastDrawCalls() const { return _drawCalls; }

private:
    // The drawer of the current context, made on first need; none without GL.
    UiDrawer* Drawer();
    // Paints the pictures the list draws that are not painted yet and puts
    // their GL names into its commands.
    void PaintShown(UiDrawer& drawer, UiDrawList& list);
    struct Picture {
        int width = 0, height = 0;
        Painter paint;
        unsigned glTexture = 0;  // in the drawer's context; 0 until first shown
    };
    World& _world;
    UiDrawList _list;
    bool _prepared = false;
    void* _context = nullptr;  // the GL context the drawer belongs to
    std::unique_ptr<UiDrawer> _drawer;
    std::vector<Picture> _pictures;  // by id without kPictureBit
    size_t _drawCalls = 0;
};

}  // namespace engine

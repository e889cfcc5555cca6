#pragma once
// Draws the UI of a world in its render phase: the frame's geometry is built
// early (order -1900, its fingerprint goes to FrameDamage) and drawn at order
// 100, above the 3-D scene and before the window's swap, as one batched pass
// of rounded quads, sprites, filled images and glyphs from font atlases, with
// scissor clipping. Its vertex buffers persist and grow; a frame streams into
// them. It touches GL only when a context is current, so headless worlds never do.
#include <unordered_map>

#include "engine/ui/UiDrawList.h"

namespace engine {

class World;
class Font;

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
    // Makes an RGBA8 texture for sprites (needs a GL context); 0 when none.
    unsigned CreateTexture(const unsigned char* rgba, int width, int height);
    size_t lastDrawCalls() const { return _drawCalls; }

private:
    bool EnsureGl();
    unsigned FontTexture(const Font* font);
    World& _world;
    UiDrawList _list;
    bool _prepared = false;
    size_t _vboBytes = 0, _iboBytes = 0;  // capacities of the GL buffers
    void* _context = nullptr;  // the GL context the objects below belong to
    unsigned _program = 0, _vao = 0, _vbo = 0, _ibo = 0, _white = 0;
    int _uScreen = -1, _uTex = -1, _uFont = -1;
    std::unordered_map<const Font*, unsigned> _fontTextures;
    size_t _drawCalls = 0;
};

}  // namespace engine

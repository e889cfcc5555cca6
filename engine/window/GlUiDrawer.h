#pragma once
// The UI drawer on GL: one program for rounded quads, sprites and font glyphs,
// vertex and index buffers that persist and grow (a frame streams into them),
// and the font atlases uploaded on first use. Belongs to the context current
// when it was made; deletes its objects only while that context is current.
#include <unordered_map>

#include "engine/ui_render/UiDrawer.h"

namespace engine {

class Font;

class GlUiDrawer : public UiDrawer {
public:
    GlUiDrawer();
    ~GlUiDrawer() override;
    GlUiDrawer(const GlUiDrawer&) = delete;
    GlUiDrawer& operator=(const GlUiDrawer&) = delete;

    bool ready() const override { return _program != 0 && _white != 0; }
    unsigned CreateTexture(const unsigned char* rgba, int width, int height) override;
    size_t Draw(const UiDrawList& list, int width, int height) override;

private:
    unsigned FontTexture(const Font* font);
    void* _context = nullptr;
    size_t _vboBytes = 0, _iboBytes = 0;  // capacities of the GL buffers
    unsigned _program = 0, _vao = 0, _vbo = 0, _ibo = 0, _white = 0;
    int _uScreen = -1, _uTex = -1, _uFont = -1;
    std::unordered_map<const Font*, unsigned> _fontTextures;
};

}  // namespace engine

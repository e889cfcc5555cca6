#pragma once
// The UI's geometry for one frame: quads with colour, texture coordinates and
// a rounded-corner radius, grouped into commands by texture and clip. Built
// on the CPU (headless too); the UI renderer uploads and draws it.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class Font;

// What a quad samples: a texture id (0 = plain colour) or a font's atlas.
// A command holds at most one of each, so plain quads, one sprite texture
// and one font's glyphs share a batch.
struct UiTextureRef {
    unsigned texture = 0;
    const Font* font = nullptr;
    bool operator==(const UiTextureRef&) const = default;
};

struct UiVertex {
    glm::vec2 pos;  // screen pixels
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;     // offset from the quad's centre, pixels
    glm::vec2 halfSize;  // half the quad's size, pixels
    float radius;        // corner radius, pixels
    float mode;          // 0 sprite texture, 1 font atlas (alpha in red), 2 plain colour
};

struct UiDrawCmd {
    UiTextureRef texture;
    bool clipped = false;
    UiRect clip;  // screen pixels
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class UiDrawList {
public:
    void Clear();
    // Clip for the quads that follow (scissor), or none.
    void SetClip(bool clipped, const UiRect& clip);
    void AddQuad(const UiRect& r, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color, float radius,
                 UiTextureRef texture = {});
    void AddColorQuad(const UiRect& r, const glm::vec4& color, float radius = 0.0f) {
        AddQuad(r, {0, 0}, {1, 1}, color, radius);
    }
    // One glyph of a font's atlas at a pen position (x, baseline) and pixel
    // size; returns the pen's advance. The one place glyphs become quads.
    float AddGlyph(const Font& font, uint32_t codepoint, glm::vec2 pen, float pixelSize, const glm::vec4& color);

    const std::vector<UiVertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    const std::vector<UiDrawCmd>& commands() const { return _commands; }
    // For the renderer, which turns picture ids into GL names just before drawing.
    std::vector<UiDrawCmd>& mutableCommands() { return _commands; }

private:
    std::vector<UiVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<UiDrawCmd> _commands;
    bool _clipped = false;
    UiRect _clip;
};

}  // namespace engine

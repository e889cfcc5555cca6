/*
 * Each visible quad becomes four vertices and six indices, kept in call order, and a command
 * covers one unbroken run of indices. AddQuad() extends the last command when clip, texture and
 * font allow it and otherwise opens a new one; it looks no further back, since joining an earlier
 * command would change what is drawn on top. SetClip() affects only the quads added after it.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {

void UiDrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _clipped = false;
}

void UiDrawList::SetClip(bool clipped, const UiRect& clip) {
    _clipped = clipped;
    _clip = clip;
}

float UiDrawList::AddGlyph(const Font& font, uint32_t codepoint, glm::vec2 pen, float pixelSize,
                           const glm::vec4& color) {
    const GlyphInfo& g = font.Glyph(codepoint);
    const float k = pixelSize / font.bakedSize();
    // A glyph without width, such as a space, adds no quad but still advances the pen.
    if (g.size.x > 0) {
        const glm::vec2 tl{pen.x + g.offset.x * k, pen.y - g.offset.y * k};
        const UiRect q{{tl.x, tl.y - g.size.y * k}, {tl.x + g.size.x * k, tl.y}};
        // The v coordinates are swapped because AddQuad() puts its first uv at the bottom-left
        // corner, while the glyph's uv0 belongs to the top.
        AddQuad(q, {g.uv0.x, g.uv1.y}, {g.uv1.x, g.uv0.y}, color, 0.0f, {0, &font});
    }
    return g.advance * k;
}

void UiDrawList::AddQuad(const UiRect& r, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color, float radius,
                         UiTextureRef texture) {
    if (r.Empty() || color.a <= 0.0f) return;
    if (_clipped && r.Intersect(_clip).Empty()) return;
    const bool sameClip =
        !_commands.empty() && _commands.back().clipped == _clipped &&
        (!_clipped || (_commands.back().clip.min == _clip.min && _commands.back().clip.max == _clip.max));
    UiTextureRef* cur = sameClip ? &_commands.back().texture : nullptr;
    // An empty slot in the command can still be filled: a plain quad, a glyph and a sprite share
    // one command, but a second, different texture starts another.
    const bool fits = cur && (!texture.texture || !cur->texture || cur->texture == texture.texture) &&
                      (!texture.font || !cur->font || cur->font == texture.font);
    if (fits) {
        if (texture.texture) cur->texture = texture.texture;
        if (texture.font) cur->font = texture.font;
    } else {
        UiDrawCmd cmd;
        cmd.texture = texture;
        cmd.clipped = _clipped;
        cmd.clip = _clip;
        cmd.firstIndex = static_cast<uint32_t>(_indices.size());
        _commands.push_back(cmd);
    }
    const glm::vec2 half = r.size() * 0.5f;
    const glm::vec2 c = r.center();
    const float rad = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // The mode is stored per vertex, which is what lets one command mix the three kinds of quad.
    const float mode = texture.font ? 1.0f : texture.texture ? 0.0f : 2.0f;
    const uint32_t base = static_cast<uint32_t>(_vertices.size());
    const glm::vec2 corners[4] = {{r.min.x, r.min.y}, {r.max.x, r.min.y}, {r.max.x, r.max.y}, {r.min.x, r.max.y}};
    const glm::vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i], uvs[i], color, corners[i] - c, half, rad, mode});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + i);
    _commands.back().indexCount += 6;
}

}  // namespace engine

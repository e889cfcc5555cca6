#pragma once
// A TrueType font baked once into a single-channel glyph atlas (Latin-1,
// Latin Extended-A, Cyrillic, the common punctuation; others draw as '?'),
// with the metrics the UI needs to measure, wrap and place text. The atlas
// pixels stay on the CPU, where the UI renderer uploads them on first draw
// (a program that keeps no draw data drops them once baked).
// Fonts are found through a search list (GUMBRAWL_FONT_DIR, then the usual
// system folders) and shared by the whole process.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Utf8.h"

namespace engine {

struct GlyphInfo {
    glm::vec2 uv0{0.0f}, uv1{0.0f};
    glm::vec2 offset{0.0f};  // from the pen to the glyph's top-left, baked pixels (y down)
    glm::vec2 size{0.0f};    // baked pixels
    float advance = 0.0f;    // baked pixels
};

struct TextLine {
    std::vector<uint32_t> codepoints;
    float width = 0.0f;  // at the requested size
};

// Storage for a layout that keeps its capacity from call to call, so text
// laid out every frame allocates nothing once it has grown.
class TextLayout {
public:
    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    const TextLine& operator[](size_t i) const { return _lines[i]; }
    const TextLine* begin() const { return _lines.data(); }
    const TextLine* end() const { return _lines.data() + _count; }
    const TextLine& back() const { return _lines[_count - 1]; }

private:
    friend class Font;
    TextLine& NewLine() {
        if (_count == _lines.size()) _lines.emplace_back();
        TextLine& l = _lines[_count++];
        l.codepoints.clear();
        l.width = 0.0f;
        return l;
    }
    TextLine& Back() { return _lines[_count - 1]; }
    std::vector<TextLine> _lines;
    size_t _count = 0;
    std::vector<uint32_t> _decoded;
};

class Font {
public:
    // Bakes a font file; throws std::runtime_error when it cannot be read or baked.
    explicit Font(const std::string& path);

    // The shared DejaVu Sans (or Bold); none when no font file was found
    // (logged once).
    static const Font* Default(bool bold = false);
    // Folders searched for font files, in order.
    static std::vector<std::string> SearchFolders();

    const GlyphInfo& Glyph(uint32_t codepoint) const;
    // True when the atlas holds the code point (else it draws as '?').
    bool HasGlyph(uint32_t codepoint) const;
    float bakedSize() const { return _bakedSize; }
    // Metrics at a pixel size.
    float Ascent(float size) const { return _ascent * size / _bakedSize; }
    float Descent(float size) const { return _descent * size / _bakedSize; }  // negative
    float LineHeight(float size) const { return (_ascent - _descent + _lineGap) * size / _bakedSize; }
    float Advance(uint32_t codepoint, float size) const { return Glyph(codepoint).advance * size / _bakedSize; }
    float MeasureWidth(std::string_view utf8, float size) const;
    // Breaks text into lines at '\n' and, when maxWidth > 0, between words
    // (a word longer than a line is broken between letters).
    std::vector<TextLine> Layout(std::string_view utf8, float size, float maxWidth) const;
    void Layout(std::string_view utf8, float size, float maxWidth, TextLayout& out) const;

    int atlasWidth() const { return _atlasW; }
    int atlasHeight() const { return _atlasH; }
    const std::vector<uint8_t>& atlasPixels() const { return _atlas; }
    const std::string& path() const { return _path; }

private:
    std::string _path;
    float _bakedSize = 48.0f;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    int _atlasW = 1024, _atlasH = 1024;
    std::vector<uint8_t> _atlas;
    struct GlyphIndexRange {
        uint32_t first, last, index;  // code points first..last are _glyphs[index...]
    };
    std::vector<GlyphIndexRange> _ranges;
    std::vector<GlyphInfo> _glyphs;
};

}  // namespace engine

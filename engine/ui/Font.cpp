/*
 * Turns a TrueType file into glyph metrics, plus atlas pixels when draw data is kept, and measures
 * and wraps text with them. The constructor gives each code point range a consecutive run of
 * slots, has either the stb packer or MeasureGlyphs fill them, and copies the result to _glyphs at
 * the baked size. Glyph maps a code point to its slot, and the measuring and layout code scales
 * the advances found there to the requested size. Default loads one shared font per weight on
 * first request.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/render/GpuDevice.h"

namespace engine {

namespace {
// The code points baked into the atlas: Latin-1, Latin Extended-A, Cyrillic,
// and the dashes, quotes and ellipsis of General Punctuation, and the euro sign.
struct GlyphRange {
    // Both ends are inclusive, so {32, 255} holds 224 code points.
    uint32_t first, last;
};
// The ranges must keep '?', because Glyph falls back to it by calling itself.
constexpr GlyphRange kRanges[] = {{32, 255}, {0x100, 0x17F}, {0x400, 0x4FF}, {0x2010, 0x2027}, {0x20AC, 0x20AC}};

// What stbtt_PackFontRanges records of each glyph (padding 1, one sample per
// pixel), without rasterising it or giving it a place in an atlas: each sits
// at the atlas's corner. A program that never draws reads only the metrics,
// and rasterising the glyphs was over a quarter of its start.
void MeasureGlyphs(const stbtt_fontinfo& info, std::vector<stbtt_pack_range>& ranges) {
    bool missingMeasured = false;
    int missing = -1;  // as stb keeps it: an index into the range at hand
    for (stbtt_pack_range& range : ranges) {
        const float scale = stbtt_ScaleForPixelHeight(&info, range.font_size);
        for (int j = 0; j < range.num_chars; ++j) {
            stbtt_packedchar& c = range.chardata_for_range[j];
            const int glyph = stbtt_FindGlyphIndex(&info, range.first_unicode_codepoint_in_range + j);
            if (glyph == 0 && missingMeasured) {  // every missing letter takes the first one's look
                if (missing >= 0) c = range.chardata_for_range[missing];
                continue;
            }
            missingMeasured = missingMeasured || glyph == 0;
            int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
            stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
            // With every box at the corner only its extent means something; the texture
            // coordinates derived from it do not locate a glyph.
            c.x0 = c.y0 = 0;
            c.x1 = static_cast<unsigned short>(x1 - x0);
            c.y1 = static_cast<unsigned short>(y1 - y0);
            // The advance comes in font units and needs scaling, while the box was requested at
            // this scale and is already in pixels.
            c.xadvance = scale * static_cast<float>(advance);
            c.xoff = static_cast<float>(x0);
            c.yoff = static_cast<float>(y0);
            c.xoff2 = static_cast<float>(x1);
            c.yoff2 = static_cast<float>(y1);
            if (glyph == 0) missing = j;
        }
    }
}

}  // namespace

Font::Font(const std::string& path) : _path(path) {
    const std::optional<std::string> file = ReadFileBytes(path);
    if (!file) throw std::runtime_error("cannot open font " + path);
    // stb keeps pointing into these bytes instead of copying them, so the file buffer has to
    // outlive all use of info in this constructor.
    const auto* bytes = reinterpret_cast<const unsigned char*>(file->data());
    stbtt_fontinfo info;
    if (file->empty() || !stbtt_InitFont(&info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)))
        throw std::runtime_error("not a TrueType font: " + path);
    std::vector<stbtt_packedchar> packed;
    std::vector<stbtt_pack_range> ranges;
    for (const GlyphRange& r : kRanges) {
        // The index is where the range's slots begin: 0, 224, 352, 608 and 632 for the ranges
        // above.
        _ranges.push_back({r.first, r.last, uint32_t(packed.size())});
        packed.resize(packed.size() + (r.last - r.first + 1));
    }
    // A second pass, because these entries point into packed: taking the addresses while it was
    // still being resized would leave them dangling.
    for (size_t i = 0; i < _ranges.size(); ++i) {
        const int count = int(_ranges[i].last - _ranges[i].first + 1);
        ranges.push_back({_bakedSize, int(_ranges[i].first), nullptr, count, packed.data() + _ranges[i].index, 0, 0});
    }
    if (DrawDataKept()) {
        _atlas.assign(size_t(_atlasW) * _atlasH, 0);
        stbtt_pack_context pack;
        // Stride 0 means tightly packed rows, and padding 1 leaves a pixel between glyphs.
        if (!stbtt_PackBegin(&pack, _atlas.data(), _atlasW, _atlasH, 0, 1, nullptr))
            throw std::runtime_error("cannot start packing " + path);
        const int fitted = stbtt_PackFontRanges(&pack, bytes, 0, ranges.data(), int(ranges.size()));
        // Ends the packing before the result is checked, so the packer's memory is released even
        // when the throw follows.
        stbtt_PackEnd(&pack);
        if (!fitted) throw std::runtime_error("font atlas too small for " + path);
    } else {
        MeasureGlyphs(info, ranges);  // metrics are all a program that never draws reads
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // This scale makes ascent minus descent equal the baked size, so a line at size 20 is 20
    // pixels high plus the line gap. stb gives the descent as a negative number.
    const float s = stbtt_ScaleForPixelHeight(&info, _bakedSize);
    _ascent = ascent * s;
    _descent = descent * s;
    _lineGap = gap * s;
    _glyphs.resize(packed.size());
    for (size_t i = 0; i < packed.size(); ++i) {
        const auto& b = packed[i];
        GlyphInfo& g = _glyphs[i];
        g.uv0 = {b.x0 / float(_atlasW), b.y0 / float(_atlasH)};
        g.uv1 = {b.x1 / float(_atlasW), b.y1 / float(_atlasH)};
        g.offset = {b.xoff, b.yoff};
        g.size = {float(b.x1 - b.x0), float(b.y1 - b.y0)};
        g.advance = b.xadvance;
    }
}

std::vector<std::string> Font::SearchFolders() {
    std::vector<std::string> out;
    // Comes first so that it wins over the system folders; an empty value counts as unset.
    if (const char* env = std::getenv("GUMBRAWL_FONT_DIR"); env && *env) out.emplace_back(env);
    for (const char* f : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                          "/usr/local/share/fonts"})
        out.emplace_back(f);
    return out;
}

// The lock is held through the load, so a second thread waits for the font instead of baking it
// again. The returned pointer is owned by the static array, and callers must not delete it.
const Font* Font::Default(bool bold) {
    static std::mutex mutex;
    static std::unique_ptr<Font> fonts[2];
    static bool tried[2] = {false, false};
    std::lock_guard lock(mutex);
    const int i = bold ? 1 : 0;
    if (!tried[i]) {
        // Set before the search, so a failure is remembered too: later calls return null without
        // searching or logging again.
        tried[i] = true;
        const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
        for (const auto& folder : SearchFolders()) {
            const auto p = std::filesystem::path(folder) / file;
            std::error_code ec;
            // The error_code overload makes a folder that cannot be examined count as one without
            // the font, where the other would throw.
            if (!std::filesystem::exists(p, ec)) continue;
            try {
                fonts[i] = std::make_unique<Font>(p.string());
                break;
            } catch (const std::exception& e) {
                // A file that fails to load does not end the search; the next folder gets its
                // turn.
                LogWarning("UI font {} unusable: {}", p.string(), e.what());
            }
        }
        if (!fonts[i]) LogError("UI font {} not found; texts measure and draw as empty", file);
    }
    return fonts[i].get();
}

// Tests range membership only. A code point in a range counts as held even if the font file has no
// shape for it and its slot holds the font's missing-glyph look.
bool Font::HasGlyph(uint32_t cp) const {
    for (const GlyphIndexRange& r : _ranges)
        if (cp >= r.first && cp <= r.last) return true;
    return false;
}

const GlyphInfo& Font::Glyph(uint32_t cp) const {
    // For example 0x410 lies in the range starting at 0x400, whose slots begin at 352, so it reads
    // slot 352 + 16 = 368.
    for (const GlyphIndexRange& r : _ranges)
        if (cp >= r.first && cp <= r.last) return _glyphs[r.index + (cp - r.first)];
    return Glyph('?');
}

// Gives the width of the widest line, splitting only at '\n'. Trailing spaces count here, unlike
// in a wrapped Layout.
float Font::MeasureWidth(std::string_view utf8, float size) const {
    float w = 0, best = 0;
    for (uint32_t cp : DecodeUtf8(utf8)) {
        if (cp == '\n') {
            best = std::max(best, w);
            w = 0;
            continue;
        }
        w += Advance(cp, size);
    }
    return std::max(best, w);
}

std::vector<TextLine> Font::Layout(std::string_view utf8, float size, float maxWidth) const {
    TextLayout layout;
    Layout(utf8, size, maxWidth, layout);
    return {layout.begin(), layout.end()};
}

// Handles one run at a time: a newline, a space, or a word up to the next of either. Empty text
// still gives one empty line. NewLine can grow the vector and move its lines, so l has to be taken
// anew from each call.
void Font::Layout(std::string_view utf8, float size, float maxWidth, TextLayout& out) const {
    // Resets only the count; the old lines stay in place so that NewLine can reuse their buffers.
    out._count = 0;
    DecodeUtf8(utf8, out._decoded);
    const std::vector<uint32_t>& cps = out._decoded;
    TextLine* l = &out.NewLine();
    size_t i = 0;
    while (i < cps.size()) {
        if (cps[i] == '\n') {
            l = &out.NewLine();
            ++i;
            continue;
        }
        if (cps[i] == ' ') {
            const float sw = Advance(' ', size);
            // When wrapping, a space that does not fit starts a new line and is itself dropped, as
            // is a space on a line that is still empty. Without a width limit every space is kept.
            if (maxWidth > 0 && !l->codepoints.empty() && l->width + sw > maxWidth) l = &out.NewLine();
            else if (!l->codepoints.empty() || maxWidth <= 0) {
                l->codepoints.push_back(' ');
                l->width += sw;
            }
            ++i;
            continue;
        }
        size_t j = i;
        float ww = 0;
        while (j < cps.size() && cps[j] != ' ' && cps[j] != '\n') ww += Advance(cps[j++], size);
        // With maxWidth 100, words of 45 and a space of 20, the second word would reach 110. The
        // first line then loses its space, ends at width 45, and the word moves down.
        if (maxWidth > 0 && l->width + ww > maxWidth && !l->codepoints.empty()) {
            // Trailing spaces do not count towards a broken line.
            while (!l->codepoints.empty() && l->codepoints.back() == ' ') {
                l->codepoints.pop_back();
                l->width -= Advance(' ', size);
            }
            l = &out.NewLine();
        }
        for (size_t k = i; k < j; ++k) {
            const uint32_t c = cps[k];
            const float a = Advance(c, size);
            // Splits a word wider than the line: at 30 per letter and maxWidth 100, three letters
            // fit and the fourth starts a new line. The check for an empty line lets a single
            // letter wider than maxWidth still be placed, so no blank line is made for it.
            if (maxWidth > 0 && l->width + a > maxWidth && !l->codepoints.empty()) l = &out.NewLine();
            l->codepoints.push_back(c);
            l->width += a;
        }
        i = j;
    }
    // Lines broken before a word are already trimmed; this catches spaces before a '\n' or at the
    // end of the text. Unwrapped text keeps them in its width.
    for (size_t n = 0; n < out._count; ++n) {
        TextLine& line = out._lines[n];
        while (maxWidth > 0 && !line.codepoints.empty() && line.codepoints.back() == ' ') {
            line.codepoints.pop_back();
            line.width -= Advance(' ', size);
        }
    }
}

}  // namespace engine

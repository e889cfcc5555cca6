#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<TextLine> Text::LayoutLines() const {
    const Font* f = font();
    if (!f) return {};
    const RectTransform* rt = rectTransform();
    return f->Layout(text, fontSize, wrap && rt ? rt->rect().width() : 0.0f);
}

glm::vec2 Text::preferredSize() const {
    const Font* f = font();
    if (!f) return {0, 0};
    float w = 0;
    TextLayout& lines = _layout;
    f->Layout(text, fontSize, 0.0f, lines);
    for (const auto& l : lines) w = std::max(w, l.width);
    return {w, f->LineHeight(fontSize) * lineSpacing * float(lines.size())};
}

// Whether the text fits a box at one size. Unwrapped lines scale with the
// size; wrapped text is laid out again. Height counts the em of the last
// line, not its line gap, so a single line fits a box as tall as its size.
TextFit Text::Measure(glm::vec2 box, float size) const {
    TextFit fit;
    fit.fontSize = size;
    const Font* f = font();
    if (!f || text.empty()) return fit;
    f->Layout(text, size, wrap ? box.x : 0.0f, _layout);
    float widest = 0.0f;
    for (const auto& l : _layout) widest = std::max(widest, l.width);
    if (wrap) {
        // A word longer than the box is broken between letters: that counts as too wide.
        float word = 0.0f;
        for (uint32_t cp : DecodeUtf8(text)) {
            if (cp == ' ' || cp == '\n') word = 0.0f;
            else word += f->Advance(cp, size);
            widest = std::max(widest, word);
        }
    }
    fit.tooWide = widest > box.x + 0.5f;
    const float height = f->LineHeight(size) * lineSpacing * float(_layout.size() - 1) + size;
    fit.tooTall = height > box.y + 0.5f;
    return fit;
}

TextFit Text::FitIn(glm::vec2 box) const {
    if (_fitSize == fontSize && _fitFloor == minFontSize && _fitWrap == wrap && _fitBox == box && _fitText == text)
        return _fit;
    TextFit fit = Measure(box, fontSize);
    if (!fit.fits() && minFontSize > 0.0f && minFontSize < fontSize) {
        // Step down by 4 % until it fits or the floor is reached.
        float size = fontSize;
        while (!fit.fits() && size > minFontSize) {
            size = std::max(minFontSize, size * 0.96f);
            fit = Measure(box, size);
        }
    }
    _fitText = text;
    _fitSize = fontSize;
    _fitFloor = minFontSize;
    _fitWrap = wrap;
    _fitBox = box;
    _fit = fit;
    return fit;
}

TextFit Text::Fit() const {
    const RectTransform* rt = rectTransform();
    return rt ? FitIn(rt->rect().size()) : Measure({1e9f, 1e9f}, fontSize);
}

void Text::Populate(UiDrawList& list, const UiRect& r, float scale) const {
    const Font* f = font();
    if (!f || scale <= 0) return;
    const float px = FitIn(r.size() / scale).fontSize * scale;
    const TextLayout& lines = _layout;
    f->Layout(text, px, wrap ? r.width() : 0.0f, _layout);
    const float lineH = f->LineHeight(px) * lineSpacing;
    const float total = lineH * float(lines.size());
    const int a = static_cast<int>(alignment);
    const int row = a / 3, col = a % 3;
    float top = row == 0 ? r.max.y : row == 1 ? r.center().y + total * 0.5f : r.min.y + total;
    const glm::vec4 c = drawColor();
    const float k = px / f->bakedSize();
    int index = 0;
    const uint32_t kEllipsis = 0x2026;
    for (const auto& laid : lines) {
        // A line wider than the rectangle is cut at a glyph and ends in "…"
        // (in a kept scratch line: the laid-out one stays, and nothing is copied otherwise).
        const TextLine* shown = &laid;
        if (ellipsis && !wrap && laid.width > r.width() + 0.5f && !laid.codepoints.empty()) {
            TextLine& cut = _cutLine;
            cut = laid;
            const float dots = f->Glyph(kEllipsis).advance * k;
            while (!cut.codepoints.empty() && cut.width + dots > r.width()) {
                cut.width -= f->Glyph(cut.codepoints.back()).advance * k;
                cut.codepoints.pop_back();
            }
            cut.codepoints.push_back(kEllipsis);
            cut.width += dots;
            shown = &cut;
        }
        const TextLine& line = *shown;
        float x = col == 0 ? r.min.x : col == 1 ? r.center().x - line.width * 0.5f : r.max.x - line.width;
        const float baseline = top - f->Ascent(px);
        if (selected && line.width > 0.0f)
            list.AddColorQuad(
                {{x - px * 0.08f, baseline + f->Descent(px)}, {x + line.width + px * 0.08f, baseline + f->Ascent(px)}},
                selectionColor);
        for (uint32_t cp : line.codepoints) {
            if (index == caretIndex)
                list.AddColorQuad(
                    {{x, baseline + f->Descent(px)}, {x + std::max(2.0f, px * 0.06f), baseline + f->Ascent(px)}}, c);
            x += list.AddGlyph(*f, cp, {x, baseline}, px, c);
            ++index;
        }
        if (caretIndex >= index && &laid == &lines.back())
            list.AddColorQuad(
                {{x, baseline + f->Descent(px)}, {x + std::max(2.0f, px * 0.06f), baseline + f->Ascent(px)}}, c);
        top -= lineH;
    }
}

}  // namespace engine

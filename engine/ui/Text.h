#pragma once
// A label: UTF-8 text in DejaVu Sans (regular or bold) at a size in canvas
// units, with a colour, a nine-way alignment inside its rectangle and
// optional word wrapping. Measures itself headless from the font metrics.
// Unwrapped text can end in an ellipsis where it would overflow its
// rectangle, and can be drawn selected (a highlight behind the glyphs).
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 40.0f;  // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    int caretIndex = -1;    // code point index where an input caret is drawn; -1 none
    bool ellipsis = false;  // unwrapped lines too wide for the rectangle end in "…"
    bool selected = false;  // drawn over a selection highlight
    glm::vec4 selectionColor{0.55f, 0.72f, 1.0f, 0.85f};

    void SetText(std::string value) { text = std::move(value); }
    const Font* font() const { return Font::Default(bold); }
    // Lines as laid out in the current rectangle (canvas units).
    std::vector<TextLine> LayoutLines() const;
    // Width of the longest line and total height, unwrapped, canvas units.
    glm::vec2 preferredSize() const;

    void Populate(UiDrawList& list, const UiRect& screenRect, float scale) const override;

private:
    mutable TextLayout _layout;  // this frame's lines; kept so drawing allocates nothing
    mutable TextLine _cutLine;   // a line cut to fit with "…", kept for the same reason
};

}  // namespace engine

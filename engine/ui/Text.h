#pragma once
// A label: UTF-8 text in DejaVu Sans (regular or bold) at a size in canvas
// units, with a colour, a nine-way alignment inside its rectangle and
// optional word wrapping. Measures itself headless from the font metrics.
// A text too big for its rectangle can shrink (down to a floor size) before
// it is cut; unwrapped text can then end in an ellipsis where it would
// still overflow, and can be drawn selected (a highlight behind the glyphs).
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

// How a text sits in a box: the size it is drawn at, and whether it still
// does not fit there at that size (cut with "…" when the text asks for it).
struct TextFit {
    float fontSize = 0.0f;
    bool tooWide = false;  // a line (or, wrapped, a word) wider than the box
    bool tooTall = false;  // the lines taller than the box
    bool fits() const { return !tooWide && !tooTall; }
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
    int caretIndex = -1;       // code point index where an input caret is drawn; -1 none
    bool ellipsis = false;     // unwrapped lines too wide for the rectangle end in "…"
    float minFontSize = 0.0f;  // > 0: a text too big for its rectangle shrinks, down to this size
    bool selected = false;     // drawn over a selection highlight
    glm::vec4 selectionColor{0.55f, 0.72f, 1.0f, 0.85f};

    void SetText(std::string value) { text = std::move(value); }
    const Font* font() const { return Font::Default(bold); }
    // Lines as laid out in the current rectangle (canvas units).
    std::vector<TextLine> LayoutLines() const;
    // Width of the longest line and total height, unwrapped, canvas units.
    glm::vec2 preferredSize() const;
    // The size the text is drawn at in a box (canvas units), and what still
    // does not fit. Fit() uses the current rectangle.
    TextFit FitIn(glm::vec2 box) const;
    TextFit Fit() const;

    void Populate(UiDrawList& list, const UiRect& screenRect, float scale) const override;

private:
    mutable TextLayout _layout;  // this frame's lines; kept so drawing allocates nothing
    mutable TextLine _cutLine;   // a line cut to fit with "…", kept for the same reason
    // The last fit, reused while the text, its size and its box stay the same.
    mutable std::string _fitText;
    mutable float _fitSize = -1.0f, _fitFloor = -1.0f;
    mutable bool _fitWrap = false;
    mutable glm::vec2 _fitBox{-1.0f};
    mutable TextFit _fit;
    TextFit Measure(glm::vec2 box, float size) const;
};

}  // namespace engine

/*
 * Builds the title as a tree of UI rectangles, with one slot per letter holding stacked text
 * copies in different colours. The letters are measured first, because the scale and the starting
 * x both depend on the whole row's width. A second pass then places them from left to right. The
 * sparkles go in last, positioned from that same scaled width.
 */
#include "game/content/TitleLogo.h"

#include <cmath>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace gumbrawl {

namespace eui = engine::ui;
using engine::RectTransform;

namespace {

const glm::vec4 kFace{1.00f, 0.78f, 0.16f, 1.0f};
const glm::vec4 kShine{1.00f, 0.95f, 0.62f, 1.0f};
const glm::vec4 kOutline{0.25f, 0.10f, 0.42f, 1.0f};
const glm::vec4 kShadow{0.16f, 0.06f, 0.30f, 0.9f};
const glm::vec4 kSparkle{1.0f, 1.0f, 1.0f, 0.95f};

// The copies of one letter share their text, font size and box, so only the offset and colour set
// them apart.
engine::Text* Letter(engine::Transform* parent, const char* name, const std::string& letter, float fontSize,
                     glm::vec2 offset, glm::vec2 box, const glm::vec4& color) {
    RectTransform* rt = eui::CreateRect(parent, name, {0.5f, 0.5f}, offset, box);
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->text = letter;
    t->fontSize = fontSize;
    t->bold = true;
    t->wrap = false;
    t->color = color;
    return t;
}

// A four-pointed sparkle: two thin crossing bars.
void Sparkle(engine::Transform* parent, glm::vec2 at, float size) {
    RectTransform* star = eui::CreateRect(parent, "Sparkle", {0.5f, 0.5f}, at, {size, size});
    // The bars take no pointer hits, so they cannot block a control behind them.
    eui::CreatePanel(eui::CreateRect(star, "Bar", {0.5f, 0.5f}, {0, 0}, {size, size * 0.22f}), kSparkle, size * 0.11f)
        ->raycastTarget = false;
    eui::CreatePanel(eui::CreateRect(star, "Bar", {0.5f, 0.5f}, {0, 0}, {size * 0.22f, size}), kSparkle, size * 0.11f)
        ->raycastTarget = false;
}

}  // namespace

RectTransform* BuildTitleLogo(engine::Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                              const std::string& title) {
    RectTransform* logo = eui::CreateRect(parent, "Title", anchor, position, size);
    const engine::Font* font = engine::Font::Default(true);
    const int count = int(title.size());
    // Without a font or any letters there is nothing to measure, so the caller gets the bare
    // rectangle.
    if (!font || count == 0) return logo;

    // Letters alternate a little in size; the row is scaled to the logo's width.
    const float fontSize = size.y * 0.95f;
    std::vector<float> sizes(static_cast<size_t>(count)), widths(static_cast<size_t>(count));
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        sizes[size_t(i)] = fontSize * (i % 2 ? 0.95f : 1.0f);
        widths[size_t(i)] = font->MeasureWidth(title.substr(size_t(i), 1), sizes[size_t(i)]) * 0.94f;  // snug
        total += widths[size_t(i)];
    }
    // Only ever shrinks the row: at width 800 a total of 1000 gives 0.736, while a total of 500
    // stays at 1. The inner max keeps the divisor above zero.
    const float fit = std::min(1.0f, size.x * 0.92f / std::max(total, 1.0f));
    const float outline = size.y * 0.055f * fit, drop = size.y * 0.09f * fit;

    // The left edge of the next letter; starting at minus half the row centres it.
    float x = -total * fit * 0.5f;
    for (int i = 0; i < count; ++i) {
        const std::string ch = title.substr(size_t(i), 1);
        const float s = sizes[size_t(i)] * fit, w = widths[size_t(i)] * fit;
        // An arc that peaks in the middle, with every other letter hopping up.
        const float t = count > 1 ? float(i) / float(count - 1) * 2.0f - 1.0f : 0.0f;
        // With eight letters, the first sits at -0.03 of the height, the fourth at about 0.077 and
        // the fifth at about 0.127.
        const float y = size.y * (0.16f * (1.0f - t * t) + (i % 2 ? -0.02f : 0.03f)) - size.y * 0.06f;
        const glm::vec2 at{x + w * 0.5f, y}, box{w * 1.6f, size.y * 1.4f};
        RectTransform* slot = eui::CreateRect(logo, "Letter " + ch, {0.5f, 0.5f}, at, box);
        // Back to front: the drop shadow, the outline all round, the face, the shine.
        Letter(slot, "Shadow", ch, s, {outline * 0.3f, -drop}, box, kShadow);
        // Eight copies, 45 degrees apart on a circle of the outline's radius.
        for (int k = 0; k < 8; ++k) {
            const float a = 6.2831853f * float(k) / 8.0f;
            Letter(slot, "Outline", ch, s, {std::cos(a) * outline, std::sin(a) * outline}, box, kOutline);
        }
        Letter(slot, "Face", ch, s, {0, 0}, box, kFace);
        // The shine: a paler copy seen only through the letter's upper half.
        RectTransform* upper = eui::CreateRect(slot, "Shine", {0.5f, 0.5f}, {0, s * 0.2f}, {box.x, s * 0.4f});
        upper->gameObject()->AddComponent<engine::RectMask>();
        // The offset cancels the window's own shift, so the pale copy lies exactly over the face.
        Letter(upper, "Face", ch, s, {0, -s * 0.2f}, box, kShine);
        x += w;
    }
    Sparkle(logo, {-total * fit * 0.5f + size.y * 0.1f, size.y * 0.42f}, size.y * 0.32f);
    Sparkle(logo, {total * fit * 0.5f - size.y * 0.05f, size.y * 0.2f}, size.y * 0.24f);
    Sparkle(logo, {total * fit * 0.08f, size.y * 0.5f}, size.y * 0.18f);
    return logo;
}

}  // namespace gumbrawl

/*
 * Builds the hint's overlay on a canvas of its own under the board's UI root, and paints the
 * pointing hand shown in it. The hand is described by distance functions, which DrawHintHand turns
 * into pixels; the UI renderer is given that function to make the texture. The FirstRoundHint
 * component sits on the canvas while only the overlay below it starts inactive, so the component
 * itself stays active and can show the overlay.
 */
#include "game/content/FirstRoundHintUi.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui_render/UiRenderer.h"
#include "game/content/MenuUi.h"
#include "game/round/FirstRoundHint.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/SoundManager.h"

namespace gumbrawl {

using engine::RectTransform;
namespace eui = engine::ui;
using namespace ui_style;

namespace {

// Above the HUD, below the end dialogs.
constexpr int kHintCanvasOrder = kHudCanvasOrder + 5;

// Signed distance to a thick line from a to b: h is the nearest point along it, clamped to the
// ends. The ends must differ, or the division is by zero. For the index finger, the point (42, 0)
// clamps to the upper end and gives 16 - 14 = 2, just outside.
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// The half size includes the rounding, so r must not exceed either half side. At the palm's centre
// q is (-14, -12), which gives -12 - 24 = -36, the distance to the nearest side.
float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// The hand's outline as a distance (pixels, negative inside): a raised index
// finger, the palm with three folded fingers, and the thumb.
float HandDistance(glm::vec2 p) {
    // Taking the smallest distance joins the shapes into one outline. Here y grows downwards, so
    // the fingertip is at 16 - 14 = 2.
    float d = Capsule(p, {42, 16}, {42, 84}, 14.0f);
    d = std::min(d, RoundBox(p, {70, 112}, {38, 36}, 24.0f));
    for (const glm::vec2 knuckle : {glm::vec2(66, 80), glm::vec2(88, 84), glm::vec2(106, 92)})
        d = std::min(d, glm::length(p - knuckle) - 13.0f);
    d = std::min(d, Capsule(p, {34, 108}, {14, 86}, 11.0f));
    return d;
}

}  // namespace

std::vector<unsigned char> DrawHintHand() {
    std::vector<unsigned char> pixels(size_t(kHintHandWidth) * kHintHandHeight * 4, 0);
    const glm::vec3 ink(0.12f, 0.10f, 0.22f), skin(1.0f, 1.0f, 1.0f);
    for (int y = 0; y < kHintHandHeight; ++y)
        for (int x = 0; x < kHintHandWidth; ++x) {
            // Rows run bottom-up in the texture; the drawing is made top-down.
            const float d = HandDistance({float(x) + 0.5f, float(kHintHandHeight - 1 - y) + 0.5f});
            // Fades the edge over one pixel: full at half a pixel inside, 0.5 on the outline, none
            // at half a pixel outside.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float inside = std::clamp(-4.5f - d, 0.0f, 1.0f);  // a 5-pixel ink outline
            // Colour and alpha are kept separate; the colour is not multiplied by the coverage.
            const glm::vec3 c = ink + (skin - ink) * inside;
            unsigned char* px = &pixels[(size_t(y) * kHintHandWidth + size_t(x)) * 4];
            px[0] = static_cast<unsigned char>(c.r * 255.0f + 0.5f);
            px[1] = static_cast<unsigned char>(c.g * 255.0f + 0.5f);
            px[2] = static_cast<unsigned char>(c.b * 255.0f + 0.5f);
            px[3] = static_cast<unsigned char>(coverage * 255.0f + 0.5f);
        }
    return pixels;
}

// Returns null, building nothing, when the board's UI root does not exist.
FirstRoundHint* BuildFirstRoundHint(GlobalUIManager& ui) {
    engine::GameObject* root = ui.boardUIGO.Get();
    if (!root) return nullptr;
    engine::Canvas* canvas = eui::CreateCanvas("FirstRoundHint", kHintCanvasOrder, root->transform());
    auto* hint = canvas->gameObject()->AddComponent<FirstRoundHint>();
    RectTransform* overlay = eui::CreateStretched(canvas->transform(), "Overlay");
    hint->overlay = overlay->gameObject();

    // The caption pill over the lanes, where no play happens; only SKIP takes the pointer.
    RectTransform* pill = eui::CreateRect(overlay, "Caption", {0.5f, 1.0f}, {0.0f, -560.0f}, {960.0f, 150.0f});
    eui::CreatePanel(pill, {0.08f, 0.07f, 0.18f, 0.88f}, 75.0f)->raycastTarget = false;
    engine::Text* caption = Label(pill, "Text", {0.0f, 0.5f}, {40.0f, 0.0f}, {680.0f, 130.0f}, "", 44.0f, kWhite);
    caption->alignment = engine::TextAnchor::MiddleLeft;
    caption->raycastTarget = false;
    hint->caption = caption;
    engine::Ref<FirstRoundHint> ref(hint);
    Button(pill, "Skip", {1.0f, 0.5f}, {-24.0f, 0.0f}, {200.0f, 100.0f}, "SKIP", kBlue)->onClick.AddListener([ref] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick(false);
        if (ref) ref->Skip();
    });

    // Keeps the picture's proportions to within a rounding: 150 / 128 is 1.172 and 188 / 160 is
    // 1.175.
    RectTransform* hand = eui::CreateRect(overlay, "Hand", {0.0f, 0.0f}, {0.0f, 0.0f}, {150.0f, 188.0f});
    // Placing the rect therefore places the fingertip. The pivot counts up from the bottom, so 4
    // pixels below the top becomes 0.975; it must follow any change to the finger in HandDistance.
    hand->pivot = {42.0f / kHintHandWidth, 1.0f - 4.0f / kHintHandHeight};  // the fingertip
    auto* handImage = hand->gameObject()->AddComponent<engine::Image>();
    handImage->raycastTarget = false;
    engine::Sprite sprite;
    sprite.texture = engine::World::Current().Service<engine::UiRenderer>().CreatePaintedTexture(
        kHintHandWidth, kHintHandHeight, &DrawHintHand);
    handImage->sprite = sprite;
    hint->hand = hand;
    overlay->gameObject()->SetActive(false);
    return hint;
}

}  // namespace gumbrawl

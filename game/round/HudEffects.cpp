/*
 * Drives three short HUD animations, each stepped by its own age counter. Spawn reuses a hidden
 * figure or builds one, fills it in and places it at once; LateUpdate then moves and fades it
 * until it hides itself, which makes it reusable. TextPulse and BarChunkFlash treat a negative age
 * as idle: Pulse or Flash sets it to zero, and Update runs it up to the duration and puts it back
 * to -1.
 */
#include "game/round/HudEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/round/OutlinedText.h"
#include "libs/easing_utils/EasingFunction.h"

namespace gumbrawl {

namespace {
using Tovik::EasingUtils::Ease;
using Tovik::EasingUtils::EasingFunction;

// A floating figure rises quickly, then slows.
const EasingFunction::Function kRise = EasingFunction::GetEasingFunction(Ease::EaseOutQuad);

// A faded figure under `uiParent` of the same size, ready to rise again.
FloatingText* IdleFigure(engine::Transform* uiParent, float fontSize) {
    for (int i = 0, n = uiParent->childCount(); i < n; ++i) {
        engine::GameObject* child = uiParent->GetChild(i)->gameObject();
        // An active child is still in flight, so two figures on screen at once never share an
        // object.
        if (child->activeSelf()) continue;
        if (auto* figure = child->GetComponent<FloatingText>();
            figure && figure->Label() && figure->Label()->fontSize == fontSize)
            return figure;
    }
    return nullptr;
}

}  // namespace

FloatingText* FloatingText::Spawn(engine::Transform* uiParent, glm::vec3 worldPoint, const std::string& text,
                                  const glm::vec4& color, float fontSize) {
    if (!uiParent) return nullptr;
    FloatingText* floating = IdleFigure(uiParent, fontSize);
    engine::Text* label = floating ? floating->_text.Get() : nullptr;
    if (!floating) {
        auto* go = engine::GameObject::Create<engine::RectTransform>("FloatingText", uiParent);
        auto* rt = go->transformAs<engine::RectTransform>();
        rt->SetAnchor({0.0f, 0.0f});
        // With font size 40 the box is 320 by 56 units. The text may run past it, since wrapping
        // is off and the edge clamp measures the text instead.
        rt->sizeDelta = {fontSize * 8.0f, fontSize * 1.4f};
        auto* face = engine::GameObject::Create<engine::RectTransform>("Label", rt);
        auto* faceRect = face->transformAs<engine::RectTransform>();
        faceRect->anchorMin = {0.0f, 0.0f};
        faceRect->anchorMax = {1.0f, 1.0f};
        faceRect->sizeDelta = {0.0f, 0.0f};
        label = face->AddComponent<engine::Text>();
        label->fontSize = fontSize;
        label->bold = true;
        label->wrap = false;
        // Size 40 gives a rim of 2.8 units; size 20 would give 1.4 and is raised to 2.
        OutlinedText::Add(label, kOutlineColor, std::max(2.0f, fontSize * kOutlineShare));
        floating = go->AddComponent<FloatingText>();
        floating->_text = label;
    }
    label->text = text;  // a short figure: its room is kept from the last one
    label->color = color;
    floating->worldPoint = worldPoint;
    floating->_color = color;
    floating->_age = 0.0f;
    floating->gameObject()->SetActive(true);
    // Places the figure and refreshes its rim now, so a reused one does not appear at its last
    // position with its old text.
    floating->LateUpdate();
    return floating;
}

void FloatingText::LateUpdate() {
    _age += engine::Time::unscaledDeltaTime();
    if (_age >= lifetime) {
        // Faded: kept under the canvas for the next figure of its size.
        gameObject()->SetActive(false);
        return;
    }
    auto* rt = gameObject()->transformAs<engine::RectTransform>();
    auto* camera = engine::Camera::main();
    engine::Text* text = _text.Get();
    if (!rt || !camera || !text) return;
    const glm::vec3 s = camera->WorldToScreenPoint(worldPoint);
    const engine::Canvas* canvas = rt->canvas();
    // Screen pixels divided by this become canvas units: at scale 2, a point 300 pixels from the
    // parent's corner lies at 150.
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    glm::vec2 origin{0.0f};
    float parentWidth = 0.0f;
    if (auto* parent = dynamic_cast<engine::RectTransform*>(rt->parent())) {
        origin = parent->screenRect().min;
        parentWidth = parent->screenRect().width() / scale;
    }
    const float t = _age / lifetime;
    glm::vec2 at = (glm::vec2(s.x, s.y) - origin) / scale + glm::vec2(0.0f, kRise(0.0f, rise, t));
    // The whole figure stays on screen: a point near the edge (the mine) pulls it in.
    if (parentWidth > 0.0f) {
        const float half = 0.5f * text->preferredSize().x + edgeMargin;
        // std::clamp needs its low bound no higher than its high one, so a figure too wide for the
        // parent is centred instead. A text 100 wide with margin 16 has half = 66; in a parent 800
        // wide, x stays within 66 to 734.
        at.x = half * 2.0f < parentWidth ? std::clamp(at.x, half, parentWidth - half) : 0.5f * parentWidth;
    }
    rt->anchoredPosition = at;
    // Full opacity holds until t = 0.375, then falls evenly to zero: t = 0.5 gives 0.8.
    text->color = {_color.r, _color.g, _color.b, _color.a * std::clamp(1.6f - 1.6f * t, 0.0f, 1.0f)};
    if (OutlinedText* rim = text->GetComponent<OutlinedText>()) rim->Follow();
}

void TextPulse::Pulse() {
    engine::Text* t = text.Get();
    if (!t) return;
    // The resting look is taken only when idle. A pulse restarted mid-swell would otherwise save
    // the enlarged size, say 56 for a label of 40, and settle there.
    if (_age < 0.0f) {
        _baseSize = t->fontSize;
        _baseColor = t->color;
    }
    _age = 0.0f;
}

void TextPulse::Update() {
    if (_age < 0.0f) return;
    engine::Text* t = text.Get();
    if (!t) return;
    _age += engine::Time::unscaledDeltaTime();
    const float k = std::min(_age / duration, 1.0f);
    // Half a sine wave: 0 at the start, 1 halfway, back to 0. With peak 1.4, a size of 40 reaches
    // 56 at the middle.
    const float swell = std::sin(k * 3.14159265f);
    t->fontSize = _baseSize * (1.0f + (peak - 1.0f) * swell);
    t->color = glm::mix(_baseColor, flashColor, swell);
    if (k >= 1.0f) {
        // The sine of a rounded pi is not exactly zero, so the saved values are written back as
        // they were.
        t->fontSize = _baseSize;
        t->color = _baseColor;
        _age = -1.0f;
    }
}

void BarChunkFlash::Flash(float from, float to) {
    engine::Image* image = chunk.Get();
    if (!image || !(from > to)) return;
    auto* rt = image->gameObject()->transformAs<engine::RectTransform>();
    if (!rt) return;
    // The anchors alone set the span, as the size delta is zero: a fall from 0.8 to 0.5 covers
    // that stretch of the parent's width. A new flash during an old one replaces its span and
    // starts over.
    rt->anchorMin = {std::clamp(to, 0.0f, 1.0f), 0.0f};
    rt->anchorMax = {std::clamp(from, 0.0f, 1.0f), 1.0f};
    rt->sizeDelta = {0.0f, 0.0f};
    rt->anchoredPosition = {0.0f, 0.0f};
    image->gameObject()->SetActive(true);
    image->color.a = 1.0f;
    _age = 0.0f;
}

void BarChunkFlash::Update() {
    if (_age < 0.0f) return;
    engine::Image* image = chunk.Get();
    if (!image) return;
    _age += engine::Time::unscaledDeltaTime();
    const float k = std::min(_age / duration, 1.0f);
    // Two quick blinks, then a fade.
    const float blink = k < 0.35f ? (std::fmod(k, 0.175f) < 0.1f ? 1.0f : 0.35f) : 1.0f - (k - 0.35f) / 0.65f;
    // Up to k = 0.35 the alpha switches between 1 and 0.35 twice; then it falls from 1, passing
    // 0.5 at k = 0.675, to 0.
    image->color.a = blink;
    if (k >= 1.0f) {
        image->gameObject()->SetActive(false);
        _age = -1.0f;
    }
}

}  // namespace gumbrawl

/*
 * Creates a ring of sparks and animates it by age until the burst destroys itself. Spawn builds a
 * root rect carrying the component, with a rect and an image per spark under it, and fixes
 * direction and reach there. Update turns the age into a progress from 0 to 1 and derives
 * position, size and alpha from it, so no error builds up from frame to frame.
 */
#include "game/meta/UiSparkBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiFactory.h"
#include "libs/easing_utils/EasingFunction.h"

namespace gumbrawl {

namespace eui = engine::ui;

namespace {
using Tovik::EasingUtils::Ease;
using Tovik::EasingUtils::EasingFunction;

// Sparks fly out fast, then slow down.
const EasingFunction::Function kFlyOut = EasingFunction::GetEasingFunction(Ease::EaseOutQuad);
}  // namespace

UiSparkBurst* UiSparkBurst::Spawn(engine::RectTransform* parent, glm::vec2 position, const glm::vec4& color,
                                  const SparkStyle& style) {
    if (!parent) return nullptr;
    engine::RectTransform* root = eui::CreateRect(parent, "SparkBurst", {0.5f, 0.5f}, position, {1.0f, 1.0f});
    auto* burst = root->gameObject()->AddComponent<UiSparkBurst>();
    burst->style = style;
    burst->_color = color;
    // A count of zero or less still gives one spark and keeps the angle's division valid. Four
    // sparks stand at 45, 135, 225 and 315 degrees.
    const int n = std::max(1, style.count);
    burst->_sparks.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        // An even fan, every other spark a little shorter so the ring looks alive.
        const float angle = 6.2831853f * (float(i) + 0.5f) / float(n);
        engine::RectTransform* rt =
            eui::CreateRect(root, "Spark", {0.5f, 0.5f}, {0.0f, 0.0f}, {style.size, style.size});
        engine::Image* image = eui::CreatePanel(rt, color, style.size * 0.5f);
        image->raycastTarget = false;
        burst->_sparks.push_back({rt, image, {std::cos(angle), std::sin(angle)}, i % 2 ? 0.7f : 1.0f});
    }
    return burst;
}

void UiSparkBurst::Update() {
    _age += engine::Time::unscaledDeltaTime();
    // The floor on the lifetime avoids a division by zero, and the clamp stops a long frame from
    // overshooting.
    const float k = std::clamp(_age / std::max(style.lifetime, 1e-3f), 0.0f, 1.0f);
    const float out = kFlyOut(0.0f, 1.0f, k);
    for (const Spark& s : _sparks) {
        if (engine::RectTransform* rt = s.rect.Get()) {
            // Halfway through, the easing gives 0.75: with a distance of 260, a full-reach spark
            // is 195 out and a shorter one 136.5.
            rt->anchoredPosition = s.direction * (style.distance * s.reach * out);
            // Size falls to 30 percent by the end, from 30 to 9 in the default style.
            rt->sizeDelta = glm::vec2(style.size * (1.0f - 0.7f * k));
        }
        if (engine::Image* image = s.image.Get()) image->color.a = _color.a * (1.0f - k * k);
    }
    if (k >= 1.0f) Destroy(gameObject());
}

}  // namespace gumbrawl

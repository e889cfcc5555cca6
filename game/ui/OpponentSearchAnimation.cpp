/*
 * Drives a badge's scale and a caption's dots from one clock that restarts at each enable. The
 * backdrop is a separate object, so it is switched on and off here by hand.
 */
#include "game/ui/OpponentSearchAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/Texts.h"

namespace gumbrawl {

void OpponentSearchAnimation::OnEnable() {
    _time = 0.0f;
    if (engine::Image* b = backdrop.Get()) {
        b->gameObject()->SetActive(true);
        b->color.a = 1.0f;
    }
}

void OpponentSearchAnimation::OnDisable() {
    if (engine::Image* b = backdrop.Get()) b->gameObject()->SetActive(false);
}

void OpponentSearchAnimation::Update() {
    _time += engine::Time::unscaledDeltaTime();
    if (engine::Image* b = backdrop.Get()) {
        const UIHideable* p = panel.Get();
        const engine::Image* source = fadeSource.Get();
        // The source's alpha is followed only once the panel is no longer expected to show;
        // following it during the fade-in would make the backdrop transparent too.
        b->color.a = p && !p->expectedState && source ? source->color.a : 1.0f;
    }
    if (engine::Transform* t = pulseTarget.Get()) {
        const float beat = pulsePeriod > 0 ? std::sin(_time / pulsePeriod * 6.2831853f) : 0.0f;
        t->SetLocalScale(glm::vec3(1.0f + pulseAmount * beat * beat));
    }
    if (engine::Text* c = caption.Get()) {
        // At 0.35 s per dot, 0.8 s gives 2 dots and 1 space; 1.5 s is step 4, which wraps to none.
        const int dots = dotPeriod > 0 ? static_cast<int>(_time / dotPeriod) % 4 : 0;
        // Padded so the centred caption does not shift as dots come and go.
        c->SetText(Tr(captionText) + std::string(static_cast<size_t>(dots), '.') +
                   std::string(static_cast<size_t>(3 - dots), ' '));
    }
}

}  // namespace gumbrawl

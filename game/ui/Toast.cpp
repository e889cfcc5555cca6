/*
 * Fades a message by scaling the authored alphas of its backing and text. Show restarts the clock
 * and switches the object on; Update switches it off at the end.
 */
#include "game/ui/Toast.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace gumbrawl {

void Toast::Show(const std::string& message) {
    if (engine::Text* text = _text.Get()) text->SetText(message);
    // Read once, before Apply first scales it; a later read would take a faded alpha for the
    // authored one.
    if (_backingAlpha < 0.0f) _backingAlpha = _backing ? _backing->color.a : 1.0f;
    if (_textAlpha < 0.0f) _textAlpha = _text ? _text->color.a : 1.0f;
    _age = 0.0f;
    Apply(0.0f);
    gameObject()->SetActive(true);
}

void Toast::Update() {
    _age += engine::Time::unscaledDeltaTime();
    const float fade = std::max(fadeTime, 1e-3f);
    const float out = _age - fade - holdTime;
    if (out >= fade) {
        Apply(0.0f);
        gameObject()->SetActive(false);
        return;
    }
    // With the default times, opacity is 0.5 at 0.075 s and again at 1.425 s, where `out` is
    // 0.075.
    Apply(std::clamp(std::min(_age / fade, 1.0f - out / fade), 0.0f, 1.0f));
}

void Toast::Apply(float opacity) {
    _opacity = opacity;
    if (engine::Image* backing = _backing.Get()) backing->SetAlpha(_backingAlpha * opacity);
    if (engine::Text* text = _text.Get()) text->SetAlpha(_textAlpha * opacity);
}

}  // namespace gumbrawl

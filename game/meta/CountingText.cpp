/*
 * Writes a whole number on a label, at once or stepped there by a tween; a jump and a count both
 * first kill the running tween, and each number passes through Write, which records what is shown
 * so the next count can start there.
 */
#include "game/meta/CountingText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace gumbrawl {

CountingText* CountingText::On(engine::Text* label) {
    if (!label) return nullptr;
    auto* counter = label->gameObject()->GetComponent<CountingText>();
    if (!counter) {
        counter = label->gameObject()->AddComponent<CountingText>();
        counter->text = label;
    }
    return counter;
}

void CountingText::Write(int value) {
    _shown = value;
    if (engine::Text* t = text.Get()) t->SetText(prefix + std::to_string(value));
}

void CountingText::Show(int value) {
    _count.Kill();
    _target = value;
    Write(value);
}

void CountingText::CountTo(int value, float seconds) {
    _count.Kill();
    _target = value;
    if (seconds <= 0.0f || value == _shown) {
        Write(value);
        return;
    }
    const auto from = static_cast<float>(_shown);
    // A count replaced midway goes on from the number it reached: at 40 on the way to 100,
    // CountTo(10) runs from 40 down to 10.
    _count = engine::TweenValue(this, from, static_cast<float>(value), seconds,
                                [this](float v) { Write(static_cast<int>(std::lround(v))); })
                 .SetUnscaled(true)
                 .SetEase(engine::Ease::OutQuad);
}

void CountingText::OnDestroy() { _count.Kill(); }

}  // namespace gumbrawl

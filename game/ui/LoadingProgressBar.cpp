/*
 * Eases an image's fill towards full on unscaled time, starting over at each enable.
 */
#include "game/ui/LoadingProgressBar.h"

#include <cmath>

#include "engine/core/Time.h"

namespace gumbrawl {

float LoadingProgressBar::Progress() const {
    const engine::Image* image = fill.Get();
    return image ? image->fillAmount : 0.0f;
}

void LoadingProgressBar::OnEnable() {
    _time = 0.0f;
    if (engine::Image* image = fill.Get()) image->fillAmount = 0.08f;
}

void LoadingProgressBar::Update() {
    _time += engine::Time::unscaledDeltaTime();
    // The gap to full starts at 0.92 and halves every halfTime: with 0.25 the fill is 0.54 after
    // 0.25 s and 0.77 after 0.5 s.
    if (engine::Image* image = fill.Get())
        image->fillAmount = 1.0f - 0.92f * std::pow(0.5f, _time / (halfTime > 0.0f ? halfTime : 0.25f));
}

}  // namespace gumbrawl

/*
 * Reads and writes a bar's fraction through whichever widgets exist. Reading prefers the image,
 * while writing sets both so that they agree.
 */
#include "game/ui/FillableTextInside.h"

namespace gumbrawl {

float FillableTextInside::FillAmount() const {
    if (const engine::Image* fill = _fill.Get()) return fill->fillAmount;
    if (const engine::Slider* slider = _slider.Get()) return slider->normalizedValue();
    return 0.0f;
}

void FillableTextInside::SetFill(float newAmount) {
    if (engine::Image* fill = _fill.Get()) fill->SetFillAmount(newAmount);
    if (engine::Slider* slider = _slider.Get()) slider->SetNormalizedValue(newAmount);
}

}  // namespace gumbrawl

#pragma once
// A labelled bar: a filled image and/or a slider showing a fraction 0..1
// (health, income progress), with the inherited label for the numbers.
// Either part may be missing; the content builder sets the ones it made.
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/ui/UITextInside.h"

namespace gumbrawl {

class FillableTextInside : public UITextInside {
public:
    engine::Ref<engine::Image> _fill;
    engine::Ref<engine::Slider> _slider;

    // The image's fill amount; without an image the slider's normalized
    // value; 0 with neither.
    float FillAmount() const;
    // Sets every part that is present.
    void SetFill(float newAmount);
};

}  // namespace gumbrawl

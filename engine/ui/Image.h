#pragma once
// A coloured, optionally rounded rectangle or sprite. Filled images show a
// part of themselves (fillAmount 0..1) from one edge, for bars and timers.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0 left / bottom, 1 right / top
    float fillAmount = 1.0f;
    float cornerRadius = 0.0f;  // canvas units

    void SetFillAmount(float v);
    // The part of `screenRect` that is drawn (all of it unless filled).
    UiRect FilledRect(const UiRect& screenRect) const;
    void Populate(UiDrawList& list, const UiRect& screenRect, float scale) const override;
};

}  // namespace engine

#pragma once
// Base of everything the UI draws (images, texts, raw images). Holds the
// colour and whether the pointer can hit it; a Selectable's tint multiplies
// the colour without changing it. A Graphic needs a RectTransform.
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    glm::vec4 tint{1.0f};

    RectTransform* rectTransform() const;
    glm::vec4 drawColor() const { return color * tint; }
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Adds this graphic's quads for its rectangle in screen pixels.
    // `scale` is pixels per canvas unit.
    virtual void Populate(UiDrawList& list, const UiRect& screenRect, float scale) const = 0;
};

}  // namespace engine

#pragma once
// Shows a texture as it is, e.g. a render texture (the unit preview camera).
#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    unsigned texture = 0;  // GL texture id; 0 draws the plain colour
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};

    void Populate(UiDrawList& list, const UiRect& r, float) const override {
        list.AddQuad(r, uvMin, uvMax, drawColor(), 0.0f, {texture, nullptr});
    }
};

}  // namespace engine

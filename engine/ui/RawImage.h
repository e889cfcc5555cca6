#pragma once
// Shows a texture as it is, e.g. a render texture (the unit preview camera).
// A texture source (a render texture, or any texture already on the GPU) wins
// over the plain id; until the source has a GL texture (nothing drawn into it
// yet, or headless) the image draws nothing rather than a plain rectangle.
#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    unsigned texture = 0;  // GL texture id; 0 draws the plain colour
    std::shared_ptr<Texture> textureSource;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};

    void Populate(UiDrawList& list, const UiRect& r, float) const override {
        if (textureSource && !textureSource->glTexture) return;
        const unsigned id = textureSource ? textureSource->glTexture : texture;
        list.AddQuad(r, uvMin, uvMax, drawColor(), 0.0f, {id, nullptr});
    }
};

}  // namespace engine

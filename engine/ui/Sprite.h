#pragma once
// A region of a texture made by the UI renderer (UiRenderer::CreateTexture).
// A default sprite has no texture: images then draw their plain colour.
#include <glm/vec2.hpp>

namespace engine {

struct Sprite {
    unsigned texture = 0;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    bool valid() const { return texture != 0; }
};

}  // namespace engine

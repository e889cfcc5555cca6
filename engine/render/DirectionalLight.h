#pragma once
// The scene's one sun: the direction is the object's forward, plus colour,
// intensity, the ambient fill and the ground height that blob shadows are laid on. The render
// step uses the first active one it finds (a default sun when there is none).
#include "engine/core/Behaviour.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

class DirectionalLight : public Behaviour {
public:
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.55f, 0.6f, 0.7f, 1.0f};
    float fill = kDefaultFill;  // how much of the ambient lights the faces turned from the sun
    static constexpr float kDefaultFill = 1.0f;
    float shadowGroundHeight = 0.0f;
    glm::vec3 direction() const;  // towards where the light travels

protected:
    void Awake() override;
};

}  // namespace engine

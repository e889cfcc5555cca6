/*
 * Takes the sun's direction from its transform, and requests the render service as soon as the
 * light awakes.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"

namespace engine {

glm::vec3 DirectionalLight::direction() const { return transform()->forward(); }
void DirectionalLight::Awake() { World::Current().Service<RenderService>(); }

}  // namespace engine

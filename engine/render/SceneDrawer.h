#pragma once
// Draws one camera's sorted draw list on the GPU: what the render step hands
// to the installed device (engine/window's GL backend). Never made headless.
#include <vector>

#include "engine/render/RenderService.h"

namespace engine {

class Camera;
class DirectionalLight;
class World;

class SceneDrawer {
public:
    virtual ~SceneDrawer() = default;
    virtual void DrawCamera(Camera& camera, const DirectionalLight* sun, const std::vector<DrawItem>& items,
                            const std::vector<DrawBatch>& batches, World& world) = 0;
};

}  // namespace engine

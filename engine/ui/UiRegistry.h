#pragma once
// Per-world list of the enabled canvases and the walk over their widgets in
// draw order (lower sortOrder first, then hierarchy order). Layout, pointer
// raycasts and drawing all come from this one walk.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"

namespace engine {

class World;
class Canvas;
class Graphic;
class GameObject;

struct UiVisit {
    Graphic* graphic = nullptr;
    UiRect screenRect;  // pixels
    bool clipped = false;
    UiRect clip;         // pixels, valid when clipped
    float scale = 1.0f;  // pixels per canvas unit
};

class UiRegistry {
public:
    explicit UiRegistry(World& world);
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    // Visits every active, enabled graphic of every root canvas in draw order.
    void Walk(const std::function<void(const UiVisit&)>& visit);
    size_t canvasCount() const { return _canvases.size(); }

private:
    void WalkObject(GameObject* go, const UiRect& rect, bool clipped, UiRect clip, float scale,
                    const std::function<void(const UiVisit&)>& visit);
    std::vector<Ref<Canvas>> _canvases;
    std::vector<std::vector<Canvas*>> _roots;  // per walk depth (a visit may walk again)
    size_t _walkDepth = 0;
};

}  // namespace engine

/*
 * Works out how many pixels one canvas unit covers and the canvas size that follows, and keeps the
 * canvas in the world's UiRegistry while it is enabled. With no current world the reference
 * resolution stands in for the screen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

float Canvas::scaleFactor() const {
    World* w = World::CurrentOrNull();
    const ScaleKey key{w ? glm::vec2(float(w->screenWidth()), float(w->screenHeight())) : referenceResolution,
                       referenceResolution, scaleMode, matchWidthOrHeight};
    // The key holds every input, so the public settings can be written directly and the next call
    // notices.
    if (_scaleKnown && key == _scaleKey) return _scale;
    _scaleKey = key;
    _scaleKnown = true;
    const float sw = key.screen.x, sh = key.screen.y;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || sw <= 0 || sh <= 0) return _scale = 1.0f;
    const float fx = sw / referenceResolution.x;
    const float fy = sh / referenceResolution.y;
    // The smaller ratio keeps both sides visible: 1920 x 1080 against 1080 x 1920 gives min(1.78,
    // 0.5625) = 0.5625.
    if (scaleMode == CanvasScaleMode::Expand) return _scale = std::min(fx, fy);
    // With ratios 2 and 0.5 and m = 0.5 the logs 1 and -1 cancel to a scale of 1, where a plain
    // average would give 1.25.
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blend in log space so that 0.5 treats doubling either side alike.
    return _scale = std::exp2(std::log2(fx) * (1.0f - m) + std::log2(fy) * m);
}

glm::vec2 Canvas::canvasSize() const {
    World* w = World::CurrentOrNull();
    const glm::vec2 screen = w ? glm::vec2(float(w->screenWidth()), float(w->screenHeight())) : referenceResolution;
    return screen / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() { World::Current().Service<UiRegistry>().Register(this); }
void Canvas::OnDisable() {
    if (World* w = World::CurrentOrNull()) w->Service<UiRegistry>().Unregister(this);
}

}  // namespace engine

#pragma once
// The root of a UI tree. Laid out in reference units (1080 x 1920 portrait)
// and scaled to the window: Expand keeps the whole reference area visible,
// MatchWidthOrHeight blends between fitting the width (0) and the height (1).
// Canvases with a higher sortOrder draw above and are hit first.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

enum class CanvasScaleMode { Expand, MatchWidthOrHeight };

class Canvas : public Behaviour {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    float matchWidthOrHeight = 0.0f;
    int sortOrder = 0;

    // Pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // Size of the canvas rectangle in canvas units.
    glm::vec2 canvasSize() const;
    // True when this canvas has no canvas above it.
    bool isRootCanvas() const;

    // A canvas coming or going changes which canvas rectangles belong to.
    Canvas() { GameObject::NoteHierarchyChange(); }
    ~Canvas() override { GameObject::NoteHierarchyChange(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The last answer of scaleFactor() and what it was worked out from (every
    // label asks for it every frame; the screen and the settings rarely change).
    struct ScaleKey {
        glm::vec2 screen{0.0f}, reference{0.0f};
        CanvasScaleMode mode = CanvasScaleMode::Expand;
        float match = 0.0f;
        bool operator==(const ScaleKey&) const = default;
    };
    mutable ScaleKey _scaleKey;
    mutable float _scale = 0.0f;
    mutable bool _scaleKnown = false;
};

}  // namespace engine

#pragma once
// Short-hands for building menus and HUDs in code: a canvas, a rectangle
// placed by anchors, a rounded panel, a label and a labelled button. Each
// returns the new component; set further fields on it afterwards.
#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// A root canvas (1080 x 1920 reference, Expand scaling) at a sort order.
Canvas* CreateCanvas(const std::string& name, int sortOrder = 0, Transform* parent = nullptr);
// A rectangle: anchored at `anchor` (fractions of the parent) with the pivot
// there too, offset by `position` and sized `size` (canvas units).
RectTransform* CreateRect(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size);
// A rectangle stretched over its parent, inset by `inset` on every side.
RectTransform* CreateStretched(Transform* parent, const std::string& name, float inset = 0.0f);
Image* CreatePanel(RectTransform* rect, const glm::vec4& color, float cornerRadius = 24.0f);
// A label filling `parent`.
Text* CreateLabel(Transform* parent, const std::string& text, float fontSize = 48.0f,
                  const glm::vec4& color = glm::vec4(1.0f), TextAnchor alignment = TextAnchor::MiddleCenter);
// A rounded button with a centred label; `onClick` is added to its click list.
Button* CreateButton(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                     const std::string& label, std::function<void()> onClick = {},
                     const glm::vec4& color = glm::vec4(0.25f, 0.55f, 0.95f, 1.0f));

}  // namespace engine::ui

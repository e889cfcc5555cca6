#pragma once
// Base of the interactive widgets: an interactable flag and a colour tint of
// a target graphic for the normal, pressed and disabled looks. A widget that
// is not interactable still takes the pointer (nothing behind it reacts) but
// does nothing.
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return _interactable && isActiveAndEnabled(); }
    bool isPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void ApplyTint();

private:
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace engine

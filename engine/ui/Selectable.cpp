/*
 * Changes to the interactable and pressed flags end in ApplyTint(), which derives the tint from
 * both, with disabled taking precedence over pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    // Otherwise a press under way would show again as pressed once the widget is made
    // interactable.
    if (!value) _pressed = false;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    _pressed = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (!targetGraphic) return;
    targetGraphic->tint = !_interactable ? disabledColor : _pressed ? pressedColor : normalColor;
}

}  // namespace engine

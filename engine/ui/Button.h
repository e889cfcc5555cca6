#pragma once
// A pressable widget: a click (press and release over it) raises onClick
// while it is interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<> onClick;

    void OnPointerClick(PointerEventData&) override { Press(); }
    // Raises onClick as a click would (ignored when not interactable).
    void Press() {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace engine

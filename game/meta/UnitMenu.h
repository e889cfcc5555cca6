#pragma once
// The tappable unit on a main-menu platform: the object whose collider the
// menu's picking ray hits, with the class model as a child. Made by
// MenuUnitGenerator::GenerateMenuUnit from the menu unit template; its platform
// destroys it.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/meta/MainMenuUnitSlot.h"

namespace gumbrawl {

class UnitMenu : public engine::Behaviour {
public:
    UnitMenu() {
        OnClicked.Add([] {});  // never an empty list
    }

    engine::Event<> OnClicked;

    void CallClicked() { OnClicked.Invoke(); }
    MainMenuUnitSlot* Slot() const { return _slot.Get(); }
    void SetSlot(MainMenuUnitSlot* slot) { _slot = slot; }

private:
    engine::Ref<MainMenuUnitSlot> _slot;  // not used by any flow
};

}  // namespace gumbrawl

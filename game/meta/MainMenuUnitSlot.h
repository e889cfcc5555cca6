#pragma once
// One lineup platform of the main menu: spawns the menu unit of a class at
// its spawn point, upright and facing the main camera, in its slot's colour,
// and plays the short effect of a class just equipped there (the unit pops
// up from the platform in a burst of its slot's colour). A component of the
// main-menu scene; owns the unit standing on it.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/UnitEnums.h"

namespace gumbrawl {

class UnitMenu;

class MainMenuUnitSlot : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _spawnPoint;  // none: the platform itself
    int myIndex = -1;

    UnitClass CurrentClass() const { return _currentClass; }
    UnitMenu* CurrentModel() const;
    void SetIndex(int index) { myIndex = index; }
    // Replaces the unit on the platform by one of `unitClass`; a tap on it
    // opens the collection for this slot.
    void SetUnit(UnitClass unitClass);
    void ClearUnit();
    // The unit standing here pops up out of the platform (interface time).
    void PlayEquipEffect();
    bool IsPlayingEquipEffect() const { return _popping.IsValid() && _popping.IsPlaying(); }

    // Throws the burst of pieces in a slot's colour over its platform (set by
    // the menu content, which owns the effects; none: the pop alone).
    static inline std::function<void(engine::Transform* platform, int slot)> equipBurst;

private:
    UnitClass _currentClass = UnitClass::Invalid;
    engine::Ref<engine::GameObject> _currentModel;
    engine::Tween _popping;
};

}  // namespace gumbrawl

#pragma once
// An Activatable that, when called as itself, switches a list of scene
// objects and leaves its own state alone; called through an Activatable it
// behaves like the base (state, hook, callbacks).
#include <vector>

#include "engine/core/GameObject.h"
#include "libs/activatable/Activatable.h"
#include "libs/activatable/ObjectActivator.h"

namespace Tovik::Activatable {

class PropogateActivation : public Activatable {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;

    // Hides Activatable::SetActive on purpose (not an override).
    void SetActive(bool isActive) {
        std::vector<engine::GameObject*> raw;
        raw.reserve(objects.size());
        for (auto& o : objects) raw.push_back(o.Get());
        ObjectActivator::SetActive(isActive, std::span<engine::GameObject* const>(raw));
    }
};

}  // namespace Tovik::Activatable

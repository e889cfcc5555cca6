#pragma once
// Shorthands over ObjectActivator for one object or component, or a list,
// plus plain activation/enabling of every entry of a list.
#include <vector>

#include "engine/core/GameObject.h"
#include "libs/activatable/ObjectActivator.h"

namespace Tovik::Activatable {

struct ActivatableExtensions {
    static void SetActivation(engine::GameObject* object, bool isActive);
    static void SetActivation(engine::Component* component, bool isActive);
    static void SetActivation(const std::vector<engine::GameObject*>* objects, bool isActive);
    static void SetActivation(const std::vector<engine::Component*>* components, bool isActive);
    static void SetActive(const std::vector<engine::GameObject*>* objects, bool isActive);
    static void SetEnabled(const std::vector<engine::Behaviour*>* components, bool isEnabled);
};

}  // namespace Tovik::Activatable

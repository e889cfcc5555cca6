#pragma once
// Switches lists of scene objects or components: through their Activatable
// where they have one, by plain activation (objects) or enabling
// (components) otherwise. Each plain entry is switched once.
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Tovik::Activatable {

class ObjectActivator : public engine::Behaviour {
public:
    static void SetActive(bool isActive, std::span<engine::GameObject* const> objects);
    static void SetActive(bool isActive, std::span<engine::Component* const> components);
};

}  // namespace Tovik::Activatable

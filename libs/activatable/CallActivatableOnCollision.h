#pragma once
// Switches an Activatable on when a collision with this object begins hard
// enough: the impulse must be at least minImpulse long.
#include <glm/geometric.hpp>

#include "engine/physics/ICollisionReceiver.h"
#include "libs/activatable/Activatable.h"

namespace Tovik::Activatable {

class CallActivatableOnCollision : public engine::Behaviour, public engine::ICollisionReceiver {
public:
    engine::Ref<Activatable> activatable;
    float minImpulse = 3.0f;

    void OnCollisionEnter(const engine::Collision& collision) override {
        if (glm::length(collision.impulse) >= minImpulse && activatable) activatable->SetActive(true);
    }
};

}  // namespace Tovik::Activatable

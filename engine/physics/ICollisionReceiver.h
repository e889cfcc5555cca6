#pragma once
// Implemented by components that want to hear when a collision with their
// object begins. The engine has no rigid-body dynamics, so only a dynamics
// layer (or a caller simulating one) produces these; the queries never do.
#include <glm/vec3.hpp>

namespace engine {

class Collider;

struct Collision {
    Collider* collider = nullptr;  // the other object's collider, valid during the call
    glm::vec3 impulse{0.0f};       // total impulse applied to resolve the contact
};

class ICollisionReceiver {
public:
    virtual ~ICollisionReceiver() = default;
    virtual void OnCollisionEnter(const Collision& collision) = 0;
};

}  // namespace engine

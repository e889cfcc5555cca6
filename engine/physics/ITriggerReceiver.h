#pragma once
// Implemented by components that want to hear when a trigger volume and a
// solid collider start to overlap. Called in the Simulation phase, once per
// pair on entering, on every receiver of both objects.
namespace engine {

class Collider;

class ITriggerReceiver {
public:
    virtual ~ITriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider* other) {}
};

}  // namespace engine

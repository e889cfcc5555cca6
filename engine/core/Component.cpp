/*
 * Forwards transform lookup and destruction to the owning object, skipping destruction already
 * under way there.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return _gameObject->transform(); }

void Component::DestroyNow() {
    if (_gameObject && !_gameObject->destroying()) _gameObject->DestroyComponent(this);
}

}  // namespace engine

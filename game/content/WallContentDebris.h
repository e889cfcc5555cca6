#pragma once
// Throws stone debris from every segment of a wall the moment it falls (its
// segments' "Destroyed" turns on), once per fall. On each wall's object,
// added by the wall builder next to the WallAnimatorController.
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "game/round/board/WallAnimatorController.h"

namespace gumbrawl {

class WallDebris : public engine::Behaviour {
public:
    engine::Ref<WallAnimatorController> wall;
    glm::vec4 stoneColor{0.7f, 0.7f, 0.74f, 1.0f};
    int Falls() const { return _falls; }

protected:
    void Update() override;

private:
    bool _wasBroken = false;
    int _falls = 0;
};

}  // namespace gumbrawl

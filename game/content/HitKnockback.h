#pragma once
// A lane unit's model jolts back a little when hit and springs forward
// again (the white flash plays with it). On the lane unit's object, from the
// lane unit template; the template's damage listener calls Kick.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace gumbrawl {

class HitKnockback : public engine::Behaviour {
public:
    float distance = 0.28f;  // world units back along the unit's facing
    float duration = 0.18f;  // seconds
    void Kick();
    bool IsKicking() const { return _age >= 0.0f; }

protected:
    void Update() override;

private:
    float _age = -1.0f;
    engine::Ref<engine::Transform> _model;  // the unit's model, found at the first frame of a kick
};

}  // namespace gumbrawl

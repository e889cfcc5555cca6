#pragma once
// Plays the animations of one wall's segments: a shudder ("Hit") when the
// wall's side takes damage and the collapsed state ("Destroyed") when it
// loses. One per wall in the level setting scene; the board calls it.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"

namespace gumbrawl {

class WallAnimatorController : public engine::Behaviour {
public:
    static constexpr const char* _strHit = "Hit";
    static constexpr const char* _strDestroyed = "Destroyed";

    std::vector<engine::Ref<engine::Animator>> _wallParts;  // the segments

    // "Hit" on every segment at once.
    void TakeAHit();
    // "Destroyed" = state on every segment.
    void SetBroken(bool state);
};

}  // namespace gumbrawl

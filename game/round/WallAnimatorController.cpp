/*
 * Passes each call on to all the wall's animators, skipping empty references; a hit is a trigger,
 * broken a lasting flag.
 */
#include "game/round/WallAnimatorController.h"

namespace gumbrawl {

void WallAnimatorController::TakeAHit() {
    for (auto& part : _wallParts)
        if (auto* animator = part.Get()) animator->SetTrigger(_strHit);
}

void WallAnimatorController::SetBroken(bool state) {
    for (auto& part : _wallParts)
        if (auto* animator = part.Get()) animator->SetBool(_strDestroyed, state);
}

}  // namespace gumbrawl

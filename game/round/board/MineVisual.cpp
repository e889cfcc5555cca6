/*
 * Stops the cart through animator speed rather than a state change, so it holds its current pose
 * while idle.
 */
#include "game/round/board/MineVisual.h"

namespace gumbrawl {

void MineVisual::Start() {
    if (auto* animator = _minecartAnimator.Get()) animator->SetSpeed(0.0f);
}

void MineVisual::SetWorking(bool state) {
    auto* animator = _minecartAnimator.Get();
    if (!animator) return;
    if (state) animator->SetTrigger(_strMinecartTriggerForceWork);
    animator->SetSpeed(state ? 1.0f : 0.0f);
}

}  // namespace gumbrawl

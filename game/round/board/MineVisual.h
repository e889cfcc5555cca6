#pragma once
// Drives the mine beside the board: the cart runs one cycle per income tick
// while the income is on and freezes in place while it is off. Built with the
// mine cell by the level setting scene.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"

namespace gumbrawl {

class MineVisual : public engine::Behaviour {
public:
    static constexpr const char* _strMinecartTriggerForceWork = "ForceStart";
    static constexpr const char* _strMinecartBoolIsWorking = "isWorking";
    static constexpr float _minecartCycleLength = 2.5f;  // seconds, one income tick

    engine::Ref<engine::Animator> _minecartAnimator;  // may be none

    // On: fires "ForceStart" and plays at speed 1. Off: speed 0.
    void SetWorking(bool state);

protected:
    // First frame: idle until the income starts.
    void Start() override;
};

}  // namespace gumbrawl

#pragma once
// Relays the attack clips' "AttackTrigger" animation event (the frame where a
// blow lands) to code. Sits on the object that holds the unit's Animator; the
// melee behaviour finds or adds it and hooks its hit to OnAttack.
#include <string>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace gumbrawl {

class AttackTriggerEvent : public engine::Behaviour, public engine::IAnimationEventReceiver {
public:
    engine::SceneEvent<> onAttack;  // editor-wired, raised after OnAttack
    engine::Event<> OnAttack;

    void AttackTrigger();
    void OnAnimationEvent(const std::string& functionName) override;
};

}  // namespace gumbrawl

/*
 * Turns the clip's "AttackTrigger" animation event into calls to both listener lists, ignoring
 * other event names.
 */
#include "game/round/lanes/AttackTriggerEvent.h"

namespace gumbrawl {

void AttackTriggerEvent::AttackTrigger() {
    OnAttack.Invoke();
    onAttack.Invoke();
}

void AttackTriggerEvent::OnAnimationEvent(const std::string& functionName) {
    if (functionName == "AttackTrigger") AttackTrigger();
}

}  // namespace gumbrawl

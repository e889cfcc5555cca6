#include "libs/easing_utils/OnEnableAction.h"

#include "engine/core/GameObject.h"

namespace Tovik::EasingUtils {

void OnEnableAction::OnEnable() {
    if (!executeBeforeStart && !started) return;
    if (runOnce && alreadyDoneEnable) return;
    ExecuteEnable();
    alreadyDoneEnable = true;
}

void OnEnableAction::OnDisable() {
    // Only a disable of the component itself, not of its object.
    if (!gameObject()->activeInHierarchy()) return;
    if (!executeBeforeStart && !started) return;
    if (runOnce && alreadyDoneDisable) return;
    ExecuteDisable();
    alreadyDoneDisable = true;
}

}  // namespace Tovik::EasingUtils

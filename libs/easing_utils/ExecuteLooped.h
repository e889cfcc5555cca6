#pragma once
// Runs one Executable straight every loopTime seconds of game time while
// enabled: at the start of each loop, or at its end.
#include "engine/core/Awaitables.h"
#include "libs/easing_utils/Executable.h"
#include "libs/easing_utils/OnEnableAction.h"

namespace Tovik::EasingUtils {

class ExecuteLooped : public OnEnableAction {
public:
    engine::Ref<Executable> executable;
    float loopTime = 1.0f;
    bool executeInLoopStart = true;

protected:
    void ExecuteEnable() override {
        StopAllRoutines();
        StartRoutine(Loop());
    }
    void OnDisable() override {
        StopAllRoutines();
        OnEnableAction::OnDisable();
    }

private:
    engine::Routine Loop() {
        while (isActiveAndEnabled()) {
            if (executeInLoopStart && executable) executable->TryExecute(true);
            co_await engine::WaitForSeconds(loopTime);
            if (!executeInLoopStart && executable) executable->TryExecute(true);
        }
    }
};

}  // namespace Tovik::EasingUtils

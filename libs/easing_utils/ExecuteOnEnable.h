#pragma once
// Runs every Executable on its object straight when enabled and in reverse
// when disabled (rules of OnEnableAction).
#include <vector>

#include "engine/core/GameObject.h"
#include "libs/easing_utils/Executable.h"
#include "libs/easing_utils/OnEnableAction.h"

namespace Tovik::EasingUtils {

class ExecuteOnEnable : public OnEnableAction {
protected:
    void Awake() override {
        _targets.clear();
        for (Executable* e : gameObject()->GetComponents<Executable>()) _targets.emplace_back(e);
    }
    void ExecuteEnable() override { Run(true); }
    void ExecuteDisable() override { Run(false); }

private:
    void Run(bool straight) {
        for (auto& e : _targets)
            if (e) e->TryExecute(straight);
    }
    std::vector<engine::Ref<Executable>> _targets;
};

}  // namespace Tovik::EasingUtils

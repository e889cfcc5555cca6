#pragma once
// Runs every other Executable on its object (gathered when it wakes) in the
// direction it is run in.
#include <vector>

#include "libs/easing_utils/Executable.h"

namespace Tovik::EasingUtils {

class ExecuteAll : public Executable {
protected:
    void Awake() override {
        _targets.clear();
        for (Executable* e : gameObject()->GetComponents<Executable>())
            if (e != this) _targets.emplace_back(e);
    }
    void Execute(bool straight) override {
        for (auto& e : _targets)
            if (e) e->TryExecute(straight);
    }

private:
    std::vector<engine::Ref<Executable>> _targets;
};

}  // namespace Tovik::EasingUtils

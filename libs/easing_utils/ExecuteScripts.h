#pragma once
// Runs an authored list of Executables in list order: the entry point for
// scene events that should start several components.
#include <vector>

#include "libs/easing_utils/Executable.h"

namespace Tovik::EasingUtils {

class ExecuteScripts : public engine::Behaviour {
public:
    std::vector<engine::Ref<Executable>> executables;

    void Execute(bool straight) {
        for (auto& e : executables)
            if (e) e->TryExecute(straight);
    }
};

}  // namespace Tovik::EasingUtils

#pragma once
// Runs its items one after another instead of easing a value: straight from
// the first item to the last, reverse from the last to the first. An easing
// item holds the sequence until it has finished; other items do not.
#include <vector>

#include "engine/core/Event.h"
#include "libs/easing_utils/EasingExecutable.h"

namespace Tovik::EasingUtils {

class SequenceEasing : public EasingExecutable {
public:
    std::vector<engine::Ref<Executable>> _sequence;
    engine::SceneEvent<bool> _onFinishedDirection;

protected:
    engine::Routine EasingStraightRoutine() override { return RunItems(true); }
    engine::Routine EasingReverseRoutine() override { return RunItems(false); }

private:
    engine::Routine RunItems(bool straight);
    bool ItemRunning(size_t n) const;
};

}  // namespace Tovik::EasingUtils
